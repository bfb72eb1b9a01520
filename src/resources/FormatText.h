#pragma once
// Type-safe formatting with printf-style format strings, for the texts of
// the string table. The arguments carry their types, so a format string that
// does not match its arguments gives a wrong text, never undefined behaviour.
//
// Understood placeholders: %d, %i and %u (integer), %f and %.Nf (fixed-point,
// six decimals unless N is given), %s (text) and %%. Length modifiers (h, l,
// ll, z, j, t) are accepted and ignored: the argument's own type decides.
// %f writes any number in fixed-point; every other placeholder writes its
// argument as it is: an integer in decimal, a floating-point number in
// fixed-point, a text unchanged. A placeholder without an argument left, and
// any other '%' sequence, is copied as it stands; arguments beyond the
// placeholders are ignored.
// Numbers are written the same under every locale.

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace lootforge {

// One argument of formatText.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Floating, Text };

    template <std::signed_integral T>
    FormatArg(T value) : kind_(Kind::Signed), signed_(value) {}
    template <std::unsigned_integral T>
    FormatArg(T value) : kind_(Kind::Unsigned), unsigned_(value) {}
    template <std::floating_point T>
    FormatArg(T value) : kind_(Kind::Floating), floating_(static_cast<double>(value)) {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    // A null pointer is an empty text.
    FormatArg(const char* text) : kind_(Kind::Text), text_(text ? std::string_view(text) : std::string_view()) {}

    // Appends the argument as a placeholder with this conversion letter
    // ('d', 'f', 's' ...) and precision (-1: none) shows it.
    void appendTo(std::string& out, char conversion, int precision) const;

private:
    Kind kind_;
    long long signed_ = 0;
    unsigned long long unsigned_ = 0;
    double floating_ = 0.0;
    std::string_view text_;
};

// The format with its placeholders filled from `args` (count of them).
std::string formatArgs(std::string_view format, const FormatArg* args, std::size_t count);

template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return formatArgs(format, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return formatArgs(format, list, sizeof...(Args));
    }
}

// The same for a format given as a pointer; a null pointer is an empty format.
template <class... Args>
std::string formatText(const char* format, const Args&... args) {
    return formatText(format ? std::string_view(format) : std::string_view(), args...);
}

}  // namespace lootforge
