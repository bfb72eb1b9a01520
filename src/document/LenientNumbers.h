#pragma once
// Reading the numbers of a document file. The file is hand-editable, so a
// value is read as far as it makes sense and never rejected.

#include <string_view>

namespace lootforge {

// Skips leading white space, then takes an optional sign and the decimal
// digits up to the first other character; no digits read as 0. Values beyond
// the range of int are clamped to INT_MIN or INT_MAX.
int readLenientInt(std::string_view text);

// Skips leading white space, then reads the longest decimal floating-point
// number (optional sign, digits with an optional point, optional exponent;
// also "inf" and "nan") that starts there; nothing readable gives 0. Works
// the same under every locale. A value too large for a float becomes an
// infinity of its sign, one too small to represent becomes zero.
float readLenientFloat(std::string_view text);

}  // namespace lootforge
