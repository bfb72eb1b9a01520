// formatText: the string table's placeholders filled as printf fills them,
// and mismatched format strings kept harmless.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

// Checks formatText against the C library: printed() gives the bytes snprintf writes for the same
// format and arguments. Mismatched formats are mostly compared with texts written by hand, because
// handing them to snprintf would be undefined behaviour.
template <class... Args>
std::string printed(const char* format, Args... args) {
    // Large enough for the longest number used: the largest float under %f takes 39 digits, a
    // point and 6 decimals. Longer output would be cut, not overrun.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

TEST(FormatText, StringTableFormatsGiveThePrintfBytes) {
    // Every string with placeholders, filled as the program fills it.
    EXPECT_EQ(formatText(loadString(11005), -7), printed("Chance %d", -7));
    EXPECT_EQ(formatText(loadString(11014), 3, 12), printed("Count = %d-%d", 3, 12));
    EXPECT_EQ(formatText(loadString(11010).data(), "Dwarf"), "Race Dwarf");
    // Covers rounding at the seventh decimal, the sign of negative zero, and both infinities.
    for (double m : {1.0, 2.5, 0.1234565, -0.0, 1e10, 3.4028234663852886e38,
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(formatText(loadString(11013), 2, 6, m), printed("%dd%d, Multiplier = %f", 2, 6, m)) << m;
    }
    EXPECT_EQ(formatText(loadString(strings::ParseErrorReport), std::string("a.xml"), "no element found", 3, 0),
              "Error parsing data in \"\"a.xml\"\".\r\n\r\nError: no element found\r\nLine: 3\r\nColumn: 0");
    EXPECT_EQ(formatText("%d %d %zu %u %.2f %%", INT_MIN, INT_MAX, std::size_t{18446744073709551615u}, 7u, 0.125),
              printed("%d %d %zu %u %.2f %%", INT_MIN, INT_MAX, std::size_t{18446744073709551615u}, 7u, 0.125));
}

TEST(FormatText, MismatchedFormatsAreHarmless) {
    struct Case {
        const char* label;
        std::string got;
        std::string expected;
    };
    // A placeholder without an argument stays as text, and surplus arguments are dropped. Where
    // conversion and argument disagree, the argument's type decides, so 1.5 under %d gives
    // 1.500000. Unknown conversions use up no argument, which leaves "t" for the %s. In the null
    // case the first call yields an empty text and the second "[]".
    const Case cases[] = {
        {"too few arguments", formatText("%d and %s", 5), "5 and %s"},
        {"no arguments", formatText("100% sure %s %d"), "100% sure %s %d"},
        {"too many arguments", formatText("%d", 1, 2, "three"), "1"},
        {"text for a number", formatText("Chance %d", "x"), "Chance x"},
        {"number for a text", formatText("Race %s", 42), "Race 42"},
        {"float for an integer", formatText("%d", 1.5), "1.500000"},
        {"integer for a float", formatText("%.2f", 3), "3.00"},
        {"unknown conversion", formatText("%x %p %n %s", "t"), "%x %p %n t"},
        {"percent at the end", formatText("50%", 1), "50%"},
        {"null texts", formatText(static_cast<const char*>(nullptr), 1) + formatText("[%s]", static_cast<const char*>(nullptr)), "[]"},
        {"nan", formatText("%f", std::nan("")), printed("%f", std::nan(""))},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.label;
}

}  // namespace
}  // namespace lootforge::test
