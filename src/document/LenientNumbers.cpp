#include "document/LenientNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace lootforge {
namespace {

// The white space of the C locale.
constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    return i;
}

// For a decimal number that from_chars found out of range: true when it
// overflows, false when it underflows. Compares the position of the first
// significant digit, shifted by the exponent, with the decimal point.
bool overflows(std::string_view number) {
    std::size_t i = 0;
    if (i < number.size() && number[i] == '-') ++i;
    std::int64_t magnitude = 0;  // decimal exponent of the first significant digit, plus one
    bool significant = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (number[i] != '0') significant = true;
        if (significant) ++magnitude;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (significant) continue;
            if (number[i] != '0') significant = true;
            else --magnitude;
        }
    }
    std::int64_t exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        for (; i < number.size() && isDigit(number[i]); ++i) {
            if (exponent < 100000) exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

}  // namespace

int readLenientInt(std::string_view text) {
    std::size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate as a negative number: its range holds INT_MIN.
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 - (text[i] - '0');
        if (value < lowest) return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    if (negative) return static_cast<int>(value);
    return -value > highest ? std::numeric_limits<int>::max() : static_cast<int>(-value);
}

float readLenientFloat(std::string_view text) {
    std::size_t i = skipSpace(text);
    if (i < text.size() && text[i] == '+') {
        ++i;
        // from_chars takes only a minus sign; a second sign ends the number.
        if (i < text.size() && text[i] == '-') return 0.0f;
    }
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    double value = 0.0;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::invalid_argument) return 0.0f;
    const bool negative = *first == '-';
    if (ec == std::errc::result_out_of_range) {
        value = overflows(std::string_view(first, static_cast<std::size_t>(end - first)))
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
        return static_cast<float>(negative ? -value : value);
    }
    // Narrow as IEEE rounding to nearest would: values that round beyond the
    // largest float become infinite (a plain conversion would be undefined).
    constexpr double kFloatOverflow = 0x1.ffffffp127;  // halfway between FLT_MAX and 2^128
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        if (std::fabs(value) >= kFloatOverflow) return negative ? -std::numeric_limits<float>::infinity()
                                                                : std::numeric_limits<float>::infinity();
        return negative ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

}  // namespace lootforge
