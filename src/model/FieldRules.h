#pragma once
// The rules for the fields of tables and entries that the property dialogs
// enforce and `lootforge-cli check` reports: which decision modes and entry
// kinds each table type offers, the range of every number, and the message
// shown when a value lies outside it. The loader enforces none of them.

#include <span>

#include "model/Enums.h"
#include "resources/StringTable.h"

namespace lootforge {

// An inclusive range of integers.
struct Range {
    int min;
    int max;
    constexpr bool contains(long long value) const { return value >= min && value <= max; }
};

// A range with the string-table message shown for a value outside it
// (0 where no message exists: a list cannot offer such a value).
struct FieldRule {
    Range range;
    int messageId;
    constexpr bool allows(long long value) const { return range.contains(value); }
};

// One choice of a list that the dialogs fill: its value and its label.
template <class Value>
struct Choice {
    Value value;
    int labelId;  // string-table text shown in the list
};

// Decision modes offered for a table type, in the order the dialog lists
// them; none for Profile tables and for unknown types.
std::span<const Choice<DecisionMode>> decisionModesFor(TableType type);
// Profile tables have no mode, so every mode passes for them.
bool allowsDecisionMode(TableType type, DecisionMode mode);

// Entry kinds ("Action To Take") offered for a table type, in the order the
// dialog lists them. Profile tables hold only ProfileEntry, made by their
// own dialog, and offer none here.
std::span<const Choice<NodeKind>> entryKindsFor(TableType type);
bool allowsEntryKind(TableType type, NodeKind kind);

// The decision key of an entry in a table of this mode: weight,
// percent chance, level range, or a position in one of the index lists.
// Modes outside 1 to 9 take any key.
FieldRule chanceRule(DecisionMode mode);
// Whether the mode picks the key from a list rather than a typed number.
bool isListMode(DecisionMode mode);

namespace fields {
// Table numbers of global tables that are not standard categories.
inline constexpr FieldRule TableNumber{{100, 9999}, strings::TableNumberRange};
// Gold: number of dice, die, and the multiplier (which must be above 0).
inline constexpr FieldRule DiceCount{{1, 9999}, strings::DiceCountRange};
inline constexpr FieldRule Die{{2, 9999}, strings::DieRange};
inline constexpr int MultiplierMessage = strings::MultiplierRange;
// Item, creature and table reference amounts, as the dialogs take them.
inline constexpr FieldRule Minimum{{1, 9999}, strings::MinimumRange};
inline constexpr FieldRule Maximum{{1, 9999}, strings::MaximumRange};
// Table reference: -1 inherits; offered only in Treasure tables.
inline constexpr Range Modifier{-1, 20};
inline constexpr Range Specific{-1, 1};
// Profile entries.
inline constexpr FieldRule RespawnTime{{0, 99999}, strings::RespawnTimeRange};
inline constexpr FieldRule DeathOpenDamage{{0, 999}, strings::DamageRange};
inline constexpr Range RespawnType{0, 1};
}  // namespace fields

// The largest amount of a Count and Range pair: Count when Range is below
// 2, else Count + Range - 1 (computed without overflow).
long long amountMaximum(int count, int range);

// Whether a table reference in a table of this type may choose its own
// amount (Minimum and Maximum) and its Modifier and Specific; where it may
// not, the dialog stores 1 and 1, or -1.
bool allowsReferenceAmount(TableType type);
bool allowsReferenceModifiers(TableType type);

}  // namespace lootforge
