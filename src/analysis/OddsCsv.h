#pragma once
// The drop odds as comma-separated text, and the number format they are
// written in: what lootforge-cli odds --format csv prints and the editor's
// Drop Odds panel copies, byte for byte.

#include <string>
#include <string_view>

namespace lootforge {

struct DropOdds;

// A figure to fifteen significant digits, trailing zeros dropped ("0.25",
// "1", "0.333333333333333", "1e-07").
std::string oddsNumber(double value);

// A number of gold pieces, a whole number without exponent ("12",
// "99980001999999995805696"); "inf" beyond every floating value.
std::string goldPieces(double value);

// A CSV field: quoted, with doubled quotes, when it holds a comma, a quote or
// a line break; as-is otherwise.
std::string csvField(std::string_view text);

// Header "kind,name,p_any,mean,min,max", then one line per item, the gold
// line, one per spawn and one per table reached; every line ends in '\n'.
std::string formatOddsCsv(const DropOdds& odds);

}  // namespace lootforge
