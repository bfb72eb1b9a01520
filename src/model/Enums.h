#pragma once
// The model's enumerations. Their values are stored in document files and
// written into scripts, so they are fixed; a loaded file may hold any other
// integer, which the enumerations carry unchanged.

namespace lootforge {

enum class TableType : int {
    Treasure = 0,
    Encounter = 1,
    Placeable = 2,
    Profile = 3,
};

// Accepted by TableDocument::findTable in place of a type: any type matches.
inline constexpr TableType AnyTableType = static_cast<TableType>(9999);

enum class DecisionMode : int {
    None = 0,
    PickOneOf = 1,
    PickMultipleFrom = 2,
    PickByRacialType = 3,
    PickByLevelRange = 4,
    PickByRandomClass = 5,
    PickBySpecific = 6,
    PickByWeaponFocus = 7,
    PickByArmorProficiency = 8,
    PickByClass = 9,
};

// What getKind answers. The entry kinds double as the "Action To Take" values
// of the entry dialog.
enum class NodeKind : int {
    Gold = 1,
    Item = 2,
    None = 3,
    Table = 4,
    TableRef = 5,
    Category = 6,
    Encounter = 7,
    Placeable = 8,
    Profile = 9,
};

// The icon a node shows in the tree.
enum class ImageKind : int {
    TableReference = 0,  // also a referenced, non-global table
    Item = 1,            // and the treasure root
    Encounter = 2,       // and the encounter root
    Gold = 3,
    None = 4,
    UnreferencedTable = 5,
    GlobalTable = 6,
    Placeable = 7,       // and the placeable root
    Profile = 8,         // and the profile root
};

constexpr int toInt(TableType t) { return static_cast<int>(t); }
constexpr int toInt(DecisionMode m) { return static_cast<int>(m); }

}  // namespace lootforge
