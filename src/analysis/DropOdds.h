#pragma once
// The exact odds of one call of a table's generated code (what
// GenerateTreasure, GenerateEncounter or GeneratePlaceable runs for it) for
// a described character: the script's decisions are followed branch by
// branch and combined as probabilities, never sampled.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/Character.h"

namespace lootforge {

class OddsSnapshot;
class Table;
class TableDocument;

struct BlueprintOdds {
    std::string blueprint;  // as the document first spells it; case is not told apart
    double pAny = 0.0;      // probability that at least one is created
    double mean = 0.0;      // expected number (stack sizes counted for items)
};

struct GoldOdds {
    double pAny = 0.0;
    double mean = 0.0;
    // Fewest and most pieces. Whole numbers, floating so that no document
    // overflows them; infinite only when the mean is too.
    double min = 0.0;
    double max = 0.0;
    bool exact = true;  // false when a roll had too many totals to add up
};

struct TableReach {
    std::string name;
    double pReached = 0.0;
};

struct DropOdds {
    std::string table;
    std::vector<BlueprintOdds> items;   // sorted by lower-case blueprint
    std::vector<BlueprintOdds> spawns;  // creatures or placeables, sorted alike
    GoldOdds gold;
    std::vector<TableReach> tables;     // the called table first, then by name
    // Non-empty when the call reaches a circle of references: the tables of
    // the circle, the first repeated at the end. Nothing else is filled in.
    std::vector<std::string> cycle;
};

DropOdds computeDropOdds(const TableDocument& doc, const Table& table, const Character& character);

// The same for the table at position `table` of a snapshot. Nothing in it
// recurses, whatever the depth of the references. When `cancel` becomes
// true the computation stops early and answers an empty result.
DropOdds computeDropOdds(const OddsSnapshot& snapshot, std::size_t table, const Character& character,
                         const std::atomic<bool>* cancel = nullptr);

// The order the outcomes are shown in: items and spawns by probability, the
// likeliest first (then by expected number, then by blueprint), and the
// tables reached after the called table by how often they are reached.
void sortByProbability(DropOdds& odds);

// The circle of references that the written code of `table` reaches, if any
// (the first table repeated at the end); empty when there is none.
std::vector<std::string> findReferenceCycle(const TableDocument& doc, const Table& table);
std::vector<std::string> findReferenceCycle(const OddsSnapshot& snapshot, std::size_t table);

}  // namespace lootforge
