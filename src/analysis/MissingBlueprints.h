#pragma once
// Entries whose blueprint the game cannot find: item entries need an item
// blueprint, encounter entries a creature blueprint and placeable entries a
// placeable blueprint, in the places a blueprint index was built from.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/BlueprintIndex.h"

namespace lootforge {

class Table;
class TableDocument;
class TableEntry;

// The kind of blueprint `entry` creates; nothing for gold, nothing and table
// references.
std::optional<BlueprintKind> blueprintKindOf(const TableEntry& entry);

// Why a blueprint name is not found, with what might have been meant.
struct BlueprintProblem {
    BlueprintKind kind = BlueprintKind::Item;
    std::string name;
    // The kinds under which the name does exist (an item entry naming a
    // creature blueprint).
    std::vector<BlueprintKind> existsAs;
    // Up to three names of that kind nearest to the name; filled only when
    // asked for.
    std::vector<std::string> suggestions;
};

// The problem with `name` as a blueprint of `kind`, or nothing when the
// index holds it.
std::optional<BlueprintProblem> checkBlueprint(const BlueprintIndex& index, const std::string& name,
                                               BlueprintKind kind, bool withSuggestions);
std::optional<BlueprintProblem> checkBlueprint(const BlueprintIndex& index, const TableEntry& entry,
                                               bool withSuggestions);

// "item blueprint nw_it_torhc001 (.uti) not found; did you mean
// nw_it_torch001?" or "... not found as an item (.uti); it is a creature
// blueprint (.utc)".
std::string describeBlueprintProblem(const BlueprintProblem& problem);

struct MissingBlueprint {
    const Table* table = nullptr;
    std::size_t entryIndex = 0;
    BlueprintProblem problem;
};

// Every entry of the document whose blueprint is missing, in document
// order, with suggestions. A name missing many times is looked for once.
std::vector<MissingBlueprint> findMissingBlueprints(const TableDocument& doc, const BlueprintIndex& index);

// "table NAME (TYPE), entry N (LABEL): PROBLEM".
std::string describeMissingBlueprint(const TableDocument& doc, const MissingBlueprint& missing);

}  // namespace lootforge
