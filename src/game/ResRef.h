#pragma once
// Resource names (resrefs): at most 16 characters, stored zero-padded in a
// 16-byte field that has no terminator when the name uses all 16.

#include <cstddef>
#include <string_view>

namespace lootforge {

inline constexpr std::size_t kResRefWidth = 16;

// The archives' lookup rule: a case-sensitive byte comparison of at most 16
// characters that stops after the first terminator (the end of `requested`
// counts as one). "itempalstd" matches a stored itempalstd followed by zero
// bytes, but not ITEMPALSTD.
inline bool storedResRefMatches(std::string_view stored16, std::string_view requested) {
    for (std::size_t i = 0; i < kResRefWidth; ++i) {
        char a = i < stored16.size() ? stored16[i] : '\0';
        char b = i < requested.size() ? requested[i] : '\0';
        if (a != b) return false;
        if (a == '\0') return true;
    }
    return true;
}

// Comparison without regard to the case of the letters A to Z, used to find
// the blueprint that the caller wants preselected. Only A to Z fold: resrefs
// are letters, digits and underscores, and every other byte compares exactly.
inline bool resRefEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace lootforge
