// How the numbers of a hand-edited file are read.

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "document/LenientNumbers.h"

namespace lootforge {
namespace {

TEST(LenientNumbers, Integers) {
    struct Case {
        std::string_view text;
        int value;
    };
    // Reading skips white space, accepts one sign, and takes decimal digits up to the first other
    // character. Without a digit the result is 0, so "+-3" and "- 3" give 0. "0x1F" stops at the
    // x, and "007" is not octal.
    const Case cases[] = {
        {"42", 42},
        {"  -12abc", -12},
        {"\t\r\n\v\f+7", 7},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"3 4", 3},
        {"0x1F", 0},
        {"007", 7},
        {"1.9", 1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        // Beyond the range of int: clamped.
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999x", INT_MIN},
    };
    // The quotes in the message make blanks and empty texts visible.
    for (const Case& c : cases) EXPECT_EQ(readLenientInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(LenientNumbers, Floats) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string_view text;
        float value;
    };
    // An exponent without digits is ignored, so "1e" is 1, and a comma ends the number. The last
    // three rows lie around the rounding limit near 3.40282357e38: below it a text gives the
    // largest float, above it infinity.
    const Case cases[] = {
        {"1.5", 1.5f},
        {" 2.5x", 2.5f},
        {"+.5", 0.5f},
        {"-3", -3.0f},
        {"1e2", 100.0f},
        {"1e", 1.0f},
        {"1,5", 1.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"+-1", 0.0f},
        {"0.1", 0.1f},
        {"inf", inf},
        {"-INFINITY", -inf},
        // Too large for a float, for a double, too small for either.
        {"1e39", inf},
        {"-1e39", -inf},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0f},
        {"0.0000000001e-320", 0.0f},
        // Just above the largest float still rounds to it.
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"3.40282356e38", std::numeric_limits<float>::max()},
        {"3.4028236e38", inf},
    };
    for (const Case& c : cases) EXPECT_EQ(readLenientFloat(c.text), c.value) << '"' << c.text << '"';
    // NaN compares unequal to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(readLenientFloat("nan")));
    // Negative zero equals zero, so only the sign bit shows that the minus survived the underflow.
    EXPECT_TRUE(std::signbit(readLenientFloat("-1e-400")));
}

TEST(LenientNumbers, FloatsIgnoreTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A copy is needed because a later setlocale call may overwrite the string behind the pointer.
    const std::string saved = previous ? previous : "C";
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "German"}) {
        // A failed call returns null and changes nothing, so a skipped test has no locale to
        // restore.
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            commaLocale = true;
            break;
        }
    }
    if (!commaLocale) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const float point = readLenientFloat("2.5");
    const float comma = readLenientFloat("2,5");
    // The locale belongs to the whole process, so it is restored before the checks.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(point, 2.5f);
    EXPECT_EQ(comma, 2.0f);
}

}  // namespace
}  // namespace lootforge
