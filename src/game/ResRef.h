#pragma once
// Resource names (resrefs): at most 16 characters, stored zero-padded in a
// 16-byte field that has no terminator when the name uses all 16.

#include <cstddef>
#include <string_view>

#include "resources/AsciiText.h"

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
    return equalsIgnoringAsciiCase(a, b);
}

}  // namespace lootforge
