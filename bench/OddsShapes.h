#pragma once
// Documents of the shapes that once made the drop odds crash or crawl,
// each of a given size:
//   deep chain        C0 -> C1 -> ... -> C(n-1), one reference each, an item at the end;
//   rare items        Top runs 20 references to Leaf, each 1 + Random (9,999)
//                     times; Leaf picks one of n items of weight 1;
//   modifier diamond  n levels; level i picks one of two references to level
//                     i + 1, with Modifier 0 and 2^(i mod 30); the last picks by level range;
//   gold repeats      n levels; each runs the next 9,999 times; 9,999d9,999 gold at the end.

#include <string>

namespace lootforge {
class Table;
class TableDocument;
}  // namespace lootforge

namespace lootforge::bench {

enum class OddsShape { DeepChain, RareItems, ModifierDiamond, GoldRepeats };

inline constexpr OddsShape kOddsShapes[] = {OddsShape::DeepChain, OddsShape::RareItems, OddsShape::ModifierDiamond,
                                            OddsShape::GoldRepeats};

const char* shapeName(OddsShape shape);
// The size the growth figures start from.
int baseSize(OddsShape shape);

// Fills an empty document; answers the table whose odds to compute.
Table& buildOddsShape(TableDocument& doc, OddsShape shape, int size);

// The peak memory of this process so far, in MB (0 where unknown).
double peakMegabytes();

}  // namespace lootforge::bench
