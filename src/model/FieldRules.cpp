/*
 * Keeps the choices of each table type in constant arrays and hands them out as spans. The two
 * checks search the same spans, so what a list shows and what a check accepts come from one place.
 * Profile tables have an empty span, so both checks answer for them before searching. The limits
 * of an entry's key come from a separate switch on the decision mode.
 */
#include "model/FieldRules.h"

#include <algorithm>
#include <climits>

namespace lootforge {
namespace {

using Mode = DecisionMode;

// The order of the rows is the order the dialog lists them in. The returned spans point into these
// arrays, which live as long as the program, so callers may keep them.
constexpr Choice<Mode> kTreasureModes[] = {
    {Mode::PickOneOf, 13002},          {Mode::PickMultipleFrom, 13003},     {Mode::PickByRacialType, 13004},
    {Mode::PickByLevelRange, 13005},   {Mode::PickByRandomClass, 13006},    {Mode::PickBySpecific, 13007},
    {Mode::PickByWeaponFocus, 13008},  {Mode::PickByArmorProficiency, 13009}, {Mode::PickByClass, 13010},
};
constexpr Choice<Mode> kSpawnModes[] = {{Mode::PickOneOf, 13002}, {Mode::PickMultipleFrom, 13003}};

constexpr Choice<NodeKind> kTreasureKinds[] = {
    {NodeKind::None, 11025}, {NodeKind::Gold, 11026}, {NodeKind::Item, 11027}, {NodeKind::TableRef, 11028}};
constexpr Choice<NodeKind> kEncounterKinds[] = {
    {NodeKind::None, 11036}, {NodeKind::Encounter, 11038}, {NodeKind::TableRef, 11037}};
constexpr Choice<NodeKind> kPlaceableKinds[] = {
    {NodeKind::None, 11036}, {NodeKind::Placeable, 11040}, {NodeKind::TableRef, 11037}};

// An empty span gives false, so a type outside the enum's names is refused every value.
template <class Value>
bool offers(std::span<const Choice<Value>> choices, Value value) {
    return std::any_of(choices.begin(), choices.end(), [&](const Choice<Value>& c) { return c.value == value; });
}

}  // namespace

std::span<const Choice<DecisionMode>> decisionModesFor(TableType type) {
    switch (type) {
    case TableType::Treasure: return kTreasureModes;
    case TableType::Encounter:
    case TableType::Placeable: return kSpawnModes;
    case TableType::Profile: break;
    }
    return {};
}

bool allowsDecisionMode(TableType type, DecisionMode mode) {
    // Without this line the empty list of a Profile table would refuse every mode.
    if (type == TableType::Profile) return true;
    return offers(decisionModesFor(type), mode);
}

std::span<const Choice<NodeKind>> entryKindsFor(TableType type) {
    switch (type) {
    case TableType::Treasure: return kTreasureKinds;
    case TableType::Encounter: return kEncounterKinds;
    case TableType::Placeable: return kPlaceableKinds;
    case TableType::Profile: break;
    }
    return {};
}

bool allowsEntryKind(TableType type, NodeKind kind) {
    // The empty span would refuse this kind too, so the one kind that Profile tables hold is named
    // here.
    if (type == TableType::Profile) return kind == NodeKind::Profile;
    return offers(entryKindsFor(type), kind);
}

FieldRule chanceRule(DecisionMode mode) {
    switch (mode) {
    case Mode::PickOneOf: return {{0, 9999}, strings::ChanceRange};
    case Mode::PickMultipleFrom: return {{0, 100}, strings::PercentChanceRange};
    case Mode::PickByLevelRange: return {{1, 6}, strings::LevelRangeRange};
    // The upper bound is taken from the list itself, so a list that grows widens the rule with it.
    // This holds for the other list-backed modes below as well.
    case Mode::PickByRacialType: return {{0, kRaceList.highest}, 0};
    case Mode::PickByRandomClass:
    case Mode::PickByClass: return {{0, kClassList.highest}, 0};
    case Mode::PickBySpecific: return {{0, 1}, 0};
    case Mode::PickByWeaponFocus: return {{0, kWeaponFocusList.highest}, 0};
    case Mode::PickByArmorProficiency: return {{0, kArmorProficiencyList.highest}, 0};
    case Mode::None: break;
    }
    // Admits every int, which leaves keys of unknown modes unrestricted.
    return {{INT_MIN, INT_MAX}, 0};
}

bool isListMode(DecisionMode mode) {
    switch (mode) {
    case Mode::PickByRacialType:
    case Mode::PickByRandomClass:
    case Mode::PickBySpecific:
    case Mode::PickByWeaponFocus:
    case Mode::PickByArmorProficiency:
    case Mode::PickByClass: return true;
    default: return false;
    }
}

long long amountMaximum(int count, int range) {
    // Count 5 with range 4 gives 8, and with range 1 or 0 it gives 5. The count is widened before
    // the addition, so INT_MAX with range 2 gives 2147483648 instead of overflowing.
    return range < 2 ? count : static_cast<long long>(count) + range - 1;
}

bool allowsReferenceAmount(TableType type) {
    return type == TableType::Treasure || type == TableType::Encounter;
}

bool allowsReferenceModifiers(TableType type) { return type == TableType::Treasure; }

}  // namespace lootforge
