/*
 * Fills printf-style formats from typed arguments without calling printf. formatArgs walks the
 * format once, copying plain text and handing each recognised placeholder to the next argument's
 * appendTo, which picks the notation from the stored kind rather than from the letter, with 'f' as
 * the one letter that changes integers. Numbers go through std::to_chars, which ignores the
 * locale.
 */
#include "resources/FormatText.h"

#include <charconv>
#include <system_error>

namespace lootforge {
namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <class Integer>
void appendInteger(std::string& out, Integer value) {
    // The longest 64-bit value takes 20 characters, sign included, so the conversion fits and its
    // error code needs no check.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// As printf's "%.Nf" in the C locale, including "inf", "-inf" and "nan".
void appendFixed(std::string& out, double value, int precision) {
    // 309 digits before the point hold the largest double; the precision is
    // capped to what fits beside them.
    char digits[420];
    // Sign, 309 digits, point and 100 decimals make 411 characters, within the 420 available.
    if (precision > 100) precision = 100;
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    if (result.ec == std::errc()) out.append(digits, result.ptr);
}

}  // namespace

void FormatArg::appendTo(std::string& out, char conversion, int precision) const {
    const int fixedPrecision = precision < 0 ? 6 : precision;
    switch (kind_) {
    case Kind::Signed:
        if (conversion == 'f')
            appendFixed(out, static_cast<double>(signed_), fixedPrecision);
        else
            appendInteger(out, signed_);
        return;
    case Kind::Unsigned:
        if (conversion == 'f')
            appendFixed(out, static_cast<double>(unsigned_), fixedPrecision);
        else
            appendInteger(out, unsigned_);
        return;
    case Kind::Floating:
        appendFixed(out, floating_, fixedPrecision);
        return;
    case Kind::Text:
        out.append(text_);
        return;
    }
}

std::string formatArgs(std::string_view format, const FormatArg* args, std::size_t count) {
    std::string out;
    out.reserve(format.size() + 16 * count);
    std::size_t next = 0;  // the next argument
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, percent - i));
        // Parse "%[.N][length]conversion".
        std::size_t j = percent + 1;
        if (j < format.size() && format[j] == '%') {
            out.push_back('%');
            i = j + 1;
            continue;
        }
        int precision = -1;
        if (j < format.size() && format[j] == '.') {
            ++j;
            precision = 0;
            while (j < format.size() && isDigit(format[j])) {
                // Growth stops once the value reaches 1000, so a long digit run cannot overflow
                // the int; the remaining digits are still consumed.
                if (precision < 1000) precision = precision * 10 + (format[j] - '0');
                ++j;
            }
        }
        while (j < format.size() && std::string_view("hlzjt").find(format[j]) != std::string_view::npos) ++j;
        const char conversion = j < format.size() ? format[j] : '\0';
        const bool known = conversion == 'd' || conversion == 'i' || conversion == 'u' || conversion == 'f' ||
                           conversion == 's';
        // Running out of arguments is tested before args is read, so a null args with count 0 is
        // fine.
        if (!known || next == count) {
            // Not a placeholder we fill: the text stays as written.
            out.push_back('%');
            // Resuming just after the '%' copies the rest as plain text: "%5d" comes out whole and
            // uses up no argument.
            i = percent + 1;
            continue;
        }
        args[next++].appendTo(out, conversion, precision);
        i = j + 1;
    }
    return out;
}

}  // namespace lootforge
