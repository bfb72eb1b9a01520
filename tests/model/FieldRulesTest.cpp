// What each table type offers and the ranges of the fields, as the dialogs
// and `lootforge-cli check` share them.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model/FieldRules.h"

namespace lootforge::test {
namespace {

// Flattens the choices to ints in their given order, so one EXPECT_EQ checks both which values are
// offered and their sequence, and a failure prints plain numbers.
template <class Value>
std::vector<int> values(std::span<const Choice<Value>> choices) {
    std::vector<int> out;
    for (const auto& c : choices) out.push_back(static_cast<int>(c.value));
    return out;
}

using V = std::vector<int>;

TEST(FieldRulesTest, ModesAndKindsPerTableType) {
    EXPECT_EQ(values(decisionModesFor(TableType::Treasure)), (V{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(values(decisionModesFor(TableType::Encounter)), (V{1, 2}));
    EXPECT_EQ(values(decisionModesFor(TableType::Placeable)), (V{1, 2}));
    EXPECT_TRUE(decisionModesFor(TableType::Profile).empty());
    EXPECT_EQ(decisionModesFor(TableType::Treasure)[8].labelId, 13010);

    // The order counts, not just the set: value 3 leads each of these lists, ahead of smaller
    // numbers, so sorting the choices would fail here. The label checks below read index 0 and
    // rely on that place; they also show that the same value carries a different label per table
    // type.
    EXPECT_EQ(values(entryKindsFor(TableType::Treasure)), (V{3, 1, 2, 5}));
    EXPECT_EQ(values(entryKindsFor(TableType::Encounter)), (V{3, 7, 5}));
    EXPECT_EQ(values(entryKindsFor(TableType::Placeable)), (V{3, 8, 5}));
    EXPECT_EQ(entryKindsFor(TableType::Treasure)[0].labelId, 11025);   // "Drop Nothing"
    EXPECT_EQ(entryKindsFor(TableType::Placeable)[0].labelId, 11036);  // "Spawn Nothing"

    EXPECT_TRUE(allowsDecisionMode(TableType::Treasure, DecisionMode::PickByClass));
    EXPECT_FALSE(allowsDecisionMode(TableType::Encounter, DecisionMode::PickByLevelRange));
    // 10 lies one past the highest mode in the treasure list above, so a mode cast from a stray
    // number is refused rather than let through.
    EXPECT_FALSE(allowsDecisionMode(TableType::Treasure, static_cast<DecisionMode>(10)));
    EXPECT_TRUE(allowsDecisionMode(TableType::Profile, DecisionMode::None));  // profiles have no mode
    EXPECT_FALSE(allowsDecisionMode(static_cast<TableType>(7), DecisionMode::PickOneOf));

    EXPECT_FALSE(allowsEntryKind(TableType::Placeable, NodeKind::Item));
    EXPECT_TRUE(allowsEntryKind(TableType::Placeable, NodeKind::Placeable));
    EXPECT_TRUE(allowsEntryKind(TableType::Profile, NodeKind::Profile));
    EXPECT_FALSE(allowsEntryKind(TableType::Treasure, NodeKind::Profile));

    EXPECT_TRUE(allowsReferenceAmount(TableType::Encounter));
    EXPECT_FALSE(allowsReferenceAmount(TableType::Placeable));
    EXPECT_FALSE(allowsReferenceModifiers(TableType::Encounter));
}

TEST(FieldRulesTest, DecisionKeyRangesAndMessages) {
    struct Case {
        DecisionMode mode;
        int low, high, message;
        // Expected result of isListMode. In the rows below, the list modes are exactly those whose
        // message id is 0.
        bool list;
    };
    const Case cases[] = {
        {DecisionMode::PickOneOf, 0, 9999, 10006, false},
        {DecisionMode::PickMultipleFrom, 0, 100, 10030, false},
        {DecisionMode::PickByRacialType, 0, 24, 0, true},
        {DecisionMode::PickByLevelRange, 1, 6, 10007, false},
        {DecisionMode::PickByRandomClass, 0, 27, 0, true},
        {DecisionMode::PickBySpecific, 0, 1, 0, true},
        {DecisionMode::PickByWeaponFocus, 0, 38, 0, true},
        {DecisionMode::PickByArmorProficiency, 0, 3, 0, true},
        {DecisionMode::PickByClass, 0, 27, 0, true},
    };
    for (const Case& c : cases) {
        FieldRule rule = chanceRule(c.mode);
        // All rows share the same assertion lines, so the trace adds the mode's number to a
        // failure to tell which row broke.
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_TRUE(rule.allows(c.low));
        EXPECT_TRUE(rule.allows(c.high));
        // Probing one step outside each end pins the range exactly: for PickByLevelRange 1 and 6
        // pass while 0 and 7 fail.
        EXPECT_FALSE(rule.allows(c.low - 1));
        EXPECT_FALSE(rule.allows(c.high + 1));
        EXPECT_EQ(rule.messageId, c.message);
        EXPECT_EQ(isListMode(c.mode), c.list);
    }
    EXPECT_TRUE(chanceRule(static_cast<DecisionMode>(12)).allows(INT_MIN));  // unknown modes take any key
}

TEST(FieldRulesTest, AmountsAndOtherRanges) {
    EXPECT_EQ(amountMaximum(5, 0), 5);
    EXPECT_EQ(amountMaximum(5, 1), 5);
    // The range adds its value less one: 5 + 3 - 1 = 7. Ranges 0 and 1 both add nothing, so 0 must
    // not lower the maximum to 4.
    EXPECT_EQ(amountMaximum(5, 3), 7);
    // The sum is 9999 + INT_MAX - 1, which no int can hold. The LL suffix makes the expected value
    // 64 bits wide too; without it the test's own addition would overflow.
    EXPECT_EQ(amountMaximum(9999, INT_MAX), 9998LL + INT_MAX);  // no overflow
    EXPECT_FALSE(fields::Die.allows(1));
    EXPECT_TRUE(fields::TableNumber.allows(100));
    EXPECT_FALSE(fields::TableNumber.allows(10000));
    EXPECT_TRUE(fields::Modifier.contains(-1));
    EXPECT_FALSE(fields::Modifier.contains(21));
    EXPECT_TRUE(fields::RespawnTime.allows(99999));
    EXPECT_FALSE(fields::DeathOpenDamage.allows(1000));
}

}  // namespace
}  // namespace lootforge::test
