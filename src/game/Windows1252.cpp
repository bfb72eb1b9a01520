/*
 * Looks up single bytes as code points and writes code points as UTF-8. The string conversion
 * chains the two byte by byte, with no state carried between bytes.
 */
#include "game/Windows1252.h"

namespace lootforge {
namespace {

// 0x80 to 0x9F, where Windows-1252 differs from Latin-1; 0 where undefined.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

}  // namespace

std::optional<char32_t> windows1252Char(unsigned char byte) {
    // Outside 0x80 to 0x9F the byte's value is its code point, so 0xE9 gives U+00E9. What remains
    // indexes the 32 entries of kHigh.
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char32_t c = kHigh[byte - 0x80];
    if (c == 0) return std::nullopt;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // The euro sign, 0x20AC, gives 0xE2 from its top four bits, then 0x82 and 0xAC from six
        // bits each.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    // A lower bound: a byte becomes one to three bytes of UTF-8, so the string may still grow.
    out.reserve(text.size());
    for (char byte : text) appendUtf8(out, windows1252Char(static_cast<unsigned char>(byte)).value_or(U'\uFFFD'));
    return out;
}

}  // namespace lootforge
