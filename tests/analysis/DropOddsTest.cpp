// The exact odds of one call, worked out by hand for each decision mode.

#include <gtest/gtest.h>

#include <cmath>

#include "DocumentBuilder.h"
#include "analysis/DropOdds.h"
#include "analysis/GoldRoll.h"
#include "model/Entries.h"

namespace lootforge {
namespace {

constexpr int kDwarf = 1, kElf = 2, kFighter = 5, kWizard = 11, kBarbarian = 1;

class DropOddsTest : public ::testing::Test {
protected:
    ItemEntry& item(Table& t, const std::string& name, int chance, int count = 1, int range = 0) {
        auto& e = b.add<ItemEntry>(t, name, chance);
        e.Count = count;
        e.Range = range;
        return e;
    }
    GoldEntry& gold(Table& t, int chance, int count, int die, float multiplier) {
        auto& e = b.add<GoldEntry>(t, "Gold", chance);
        e.Count = count;
        e.Die = die;
        e.Multiplier = multiplier;
        return e;
    }
    DropOdds odds(const Table& t) { return computeDropOdds(b.doc, t, ch); }

    static const BlueprintOdds* find(const std::vector<BlueprintOdds>& list, const std::string& name) {
        for (const auto& o : list)
            if (o.blueprint == name) return &o;
        return nullptr;
    }
    static double pAny(const DropOdds& o, const std::string& name) {
        const BlueprintOdds* f = find(o.items, name);
        return f ? f->pAny : 0.0;
    }
    static double mean(const DropOdds& o, const std::string& name) {
        const BlueprintOdds* f = find(o.items, name);
        return f ? f->mean : 0.0;
    }

    test::DocumentBuilder b;
    Character ch;
};

TEST_F(DropOddsTest, PickOneOfWeighsPositiveEntriesAndHandlesSumsOfOneAndZero) {
    Table& t = b.table("loot", TableType::Treasure, true);
    item(t, "Ring", 1);
    item(t, "Sword", 3);
    item(t, "Never", 0);
    DropOdds o = odds(t);
    EXPECT_DOUBLE_EQ(pAny(o, "Ring"), 0.25);
    EXPECT_DOUBLE_EQ(pAny(o, "Sword"), 0.75);
    EXPECT_EQ(find(o.items, "Never"), nullptr);

    // Sum 1: the one positive entry is certain.
    Table& one = b.table("one");
    item(one, "A", 0);
    item(one, "B", 1);
    EXPECT_DOUBLE_EQ(pAny(odds(one), "B"), 1.0);

    // Sum 0: nothing at all.
    Table& none = b.table("none");
    item(none, "A", 0);
    o = odds(none);
    EXPECT_TRUE(o.items.empty());
    EXPECT_EQ(o.gold.max, 0);
}

TEST_F(DropOddsTest, PickMultipleCountsStacksAndPercentChances) {
    Table& t = b.table("multi");
    t.Command = DecisionMode::PickMultipleFrom;
    item(t, "Arrow", 100, 2, 3);  // stacks of 2, 3 or 4, always
    item(t, "Torch", 150, 3);     // stacks of 3, always
    gold(t, 30, 1, 6, 1.0f);
    item(t, "Zero", 0);
    DropOdds o = odds(t);
    EXPECT_DOUBLE_EQ(pAny(o, "Arrow"), 1.0);
    EXPECT_DOUBLE_EQ(mean(o, "Arrow"), 3.0);
    EXPECT_DOUBLE_EQ(mean(o, "Torch"), 3.0);
    EXPECT_EQ(find(o.items, "Zero"), nullptr);
    EXPECT_DOUBLE_EQ(o.gold.pAny, 0.3);
    EXPECT_DOUBLE_EQ(o.gold.mean, 0.3 * 3.5);
    EXPECT_EQ(o.gold.min, 0);
    EXPECT_EQ(o.gold.max, 6);

    // The game finds blueprints whatever their case: one blueprint, shown
    // as the document first spells it.
    Table& cased = b.table("cased");
    cased.Command = DecisionMode::PickMultipleFrom;
    item(cased, "Sword", 50);
    item(cased, "SWORD", 50);
    o = odds(cased);
    ASSERT_EQ(o.items.size(), 1u);
    EXPECT_EQ(o.items[0].blueprint, "Sword");
    EXPECT_DOUBLE_EQ(o.items[0].pAny, 0.75);
    EXPECT_DOUBLE_EQ(o.items[0].mean, 1.0);
}

TEST_F(DropOddsTest, GoldFollowsTheTruncatedSinglePrecisionProduct) {
    // 2d4 times 1.5: totals 2..8 with 1,2,3,4,3,2,1 ways; gold 3,4,6,7,9,10,12.
    const GoldRoll g = rollGold(2, 4, 1.5f);
    EXPECT_DOUBLE_EQ(g.mean, (3 * 1 + 4 * 2 + 6 * 3 + 7 * 4 + 9 * 3 + 10 * 2 + 12 * 1) / 16.0);
    EXPECT_EQ(g.min, 3);
    EXPECT_EQ(g.max, 12);
    // At least one piece, whatever the multiplier makes of the total.
    const GoldRoll small = rollGold(2, 7, 0.1f);
    EXPECT_EQ(small.min, 1);
    EXPECT_EQ(small.max, 1);
    EXPECT_DOUBLE_EQ(small.mean, 1.0);
    // The multiplier is written with two decimals: 0.004 becomes 0.00.
    EXPECT_DOUBLE_EQ(rollGold(3, 6, 0.004f).mean, 1.0);
    // Huge rolls stay cheap and exact for a multiplier of 1.
    const GoldRoll huge = rollGold(9999, 9999, 1.0f);
    EXPECT_TRUE(huge.exact);
    EXPECT_DOUBLE_EQ(huge.mean, 9999.0 * 5000.0);
}

TEST_F(DropOddsTest, LevelRangeUsesHitDicePlusTheInheritedModifier) {
    Table& ranged = b.table("ranged");
    ranged.Command = DecisionMode::PickByLevelRange;
    item(ranged, "Low", 2);
    item(ranged, "High", 5);
    item(ranged, "Shadowed", 5);
    item(ranged, "Outside", 7);

    ch.hitDice = 7;  // range 2
    EXPECT_DOUBLE_EQ(pAny(odds(ranged), "Low"), 1.0);
    ch.hitDice = 9;  // range 3: no entry
    EXPECT_TRUE(odds(ranged).items.empty());
    ch.modifier = 5;  // 14: range 5, the first entry of it
    DropOdds o = odds(ranged);
    EXPECT_DOUBLE_EQ(pAny(o, "High"), 1.0);
    EXPECT_EQ(find(o.items, "Shadowed"), nullptr);

    // A reference adds its modifier; -1 passes the caller's on.
    ch.modifier = 0;
    ch.hitDice = 2;
    Table& outer = b.table("outer", TableType::Treasure, true);
    outer.Command = DecisionMode::PickMultipleFrom;
    b.ref(outer, "ranged", 100).Modifier = 4;  // 6: range 2
    auto& inherit = b.ref(outer, "ranged", 100);
    inherit.Modifier = -1;  // 2: range 1, nothing
    o = odds(outer);
    EXPECT_DOUBLE_EQ(pAny(o, "Low"), 1.0);
    EXPECT_DOUBLE_EQ(mean(o, "Low"), 1.0);

    // Not a creature: no hit dice.
    ch.creature = false;
    ch.hitDice = 12;
    ch.modifier = 6;
    EXPECT_DOUBLE_EQ(pAny(odds(ranged), "Low"), 1.0);
}

TEST_F(DropOddsTest, SpecificFlagIsSetByReferencesAndInherited) {
    Table& spec = b.table("spec");
    spec.Command = DecisionMode::PickBySpecific;
    item(spec, "Generic", 0);
    item(spec, "Specific", 1);
    EXPECT_DOUBLE_EQ(pAny(odds(spec), "Generic"), 1.0);
    ch.specific = 1;
    EXPECT_DOUBLE_EQ(pAny(odds(spec), "Specific"), 1.0);

    Table& caller = b.table("caller", TableType::Treasure, true);
    b.ref(caller, "spec", 1).Specific = 0;
    EXPECT_DOUBLE_EQ(pAny(odds(caller), "Generic"), 1.0);
}

TEST_F(DropOddsTest, GroupedModesTakeTheFirstMatchingGroup) {
    Table& race = b.table("race");
    race.Command = DecisionMode::PickByRacialType;
    item(race, "Beard", kDwarf);
    item(race, "Bad", 30);  // outside the list: passed over
    item(race, "Ears", kElf);
    item(race, "Anyone", 0);
    item(race, "DwarfAgain", kDwarf);

    ch.race = kDwarf;
    DropOdds o = odds(race);
    EXPECT_DOUBLE_EQ(pAny(o, "Beard"), 1.0);
    EXPECT_EQ(o.items.size(), 1u);
    ch.race = 5;
    EXPECT_DOUBLE_EQ(pAny(odds(race), "Anyone"), 1.0);
    ch.race = kElf;
    ch.creature = false;  // the race test sees -1: only "Any"
    EXPECT_DOUBLE_EQ(pAny(odds(race), "Anyone"), 1.0);

    // "Any" first shadows everything after it.
    Table& anyFirst = b.table("anyfirst");
    anyFirst.Command = DecisionMode::PickByArmorProficiency;
    item(anyFirst, "Always", 0);
    item(anyFirst, "Heavy", 1);
    ch.creature = true;
    ch.armorProficiency = {1};
    EXPECT_DOUBLE_EQ(pAny(odds(anyFirst), "Always"), 1.0);
    EXPECT_EQ(odds(anyFirst).items.size(), 1u);

    // Equal references share a branch: one run, whichever condition holds.
    b.table("orc_loot").Command = DecisionMode::PickMultipleFrom;
    item(*b.doc.findTable("orc_loot", TableType::Treasure), "Tusk", 100);
    Table& shared = b.table("shared");
    shared.Command = DecisionMode::PickByClass;
    b.ref(shared, "orc_loot", kBarbarian);
    b.ref(shared, "orc_loot", kFighter);
    ch.classes = {{kFighter, 3}};
    o = odds(shared);
    EXPECT_DOUBLE_EQ(mean(o, "Tusk"), 1.0);
    ASSERT_EQ(o.tables.size(), 2u);
    EXPECT_EQ(o.tables[1].name, "orc_loot");

    // Weapon focus.
    Table& focus = b.table("focus");
    focus.Command = DecisionMode::PickByWeaponFocus;
    item(focus, "Axe", 2);
    ch.weaponFocus = {2};
    EXPECT_DOUBLE_EQ(pAny(odds(focus), "Axe"), 1.0);
    ch.weaponFocus = {};
    EXPECT_TRUE(odds(focus).items.empty());
}

TEST_F(DropOddsTest, RandomClassIsProportionalToLevels) {
    Table& t = b.table("byclass");
    t.Command = DecisionMode::PickByRandomClass;
    item(t, "Sword", kFighter);
    item(t, "Staff", kWizard);
    ch.classes = {{kFighter, 3}, {kWizard, 1}};
    ch.hitDice = 4;
    DropOdds o = odds(t);
    EXPECT_DOUBLE_EQ(pAny(o, "Sword"), 0.75);
    EXPECT_DOUBLE_EQ(pAny(o, "Staff"), 0.25);
    // Hit dice beyond the levels fall to position 3, here no class at all.
    ch.hitDice = 8;
    o = odds(t);
    EXPECT_DOUBLE_EQ(pAny(o, "Sword"), 3.0 / 8.0);
    EXPECT_DOUBLE_EQ(pAny(o, "Staff"), 1.0 / 8.0);
    // No hit dice: CLASS_TYPE_INVALID matches nothing.
    ch.creature = false;
    EXPECT_TRUE(odds(t).items.empty());
}

TEST_F(DropOddsTest, ReferencesRepeatedManyTimesCombineInClosedForm) {
    Table& inner = b.table("inner");
    inner.Command = DecisionMode::PickMultipleFrom;
    item(inner, "Gem", 1);
    Table& fixed = b.table("fixed", TableType::Treasure, true);
    auto& r = b.ref(fixed, "inner", 1);
    r.Count = 9999;
    DropOdds o = odds(fixed);
    EXPECT_NEAR(mean(o, "Gem"), 99.99, 1e-9);
    EXPECT_NEAR(pAny(o, "Gem"), 1.0 - std::pow(0.99, 9999), 1e-12);
    ASSERT_EQ(o.tables.size(), 2u);
    EXPECT_DOUBLE_EQ(o.tables[1].pReached, 1.0);

    // 1 + Random (9999) runs: each count from 1 to 9999 equally likely.
    r.Count = 1;
    r.Range = 9999;
    o = odds(fixed);
    double expected = 0.0;
    for (int k = 1; k <= 9999; ++k) expected += 1.0 - std::pow(0.99, k);
    EXPECT_NEAR(pAny(o, "Gem"), expected / 9999.0, 1e-12);
    EXPECT_NEAR(mean(o, "Gem"), 5000.0 * 0.01, 1e-9);

    // 0 + Random (2): half the time the table does not run.
    r.Count = 0;
    r.Range = 2;
    o = odds(fixed);
    EXPECT_DOUBLE_EQ(o.tables[1].pReached, 0.5);
    EXPECT_NEAR(pAny(o, "Gem"), 0.005, 1e-15);
}

TEST_F(DropOddsTest, ACycleIsReportedInsteadOfComputed) {
    Table& a = b.table("a", TableType::Treasure, true);
    Table& bb = b.table("b");
    b.ref(a, "b", 1);
    b.ref(bb, "a", 1);
    const DropOdds o = odds(a);
    EXPECT_EQ(o.cycle, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(o.tables.empty());

    // A reference the code never writes (weight 0) closes no circle.
    bb.entries.front()->DecisionKey = 0;
    b.add<NoneEntry>(bb, "", 1);
    EXPECT_TRUE(odds(a).cycle.empty());
}

TEST_F(DropOddsTest, SpawnTablesListCreaturesAndDanglingReferencesDoNothing) {
    Table& t = b.table("spawns", TableType::Encounter, true);
    t.Command = DecisionMode::PickMultipleFrom;
    b.add<EncounterEntry>(t, "goblin", 50);
    b.add<EncounterEntry>(t, "", 100);  // empty blueprint writes nothing
    b.ref(t, "missing", 100);
    const DropOdds o = odds(t);
    ASSERT_EQ(o.spawns.size(), 1u);
    EXPECT_EQ(o.spawns[0].blueprint, "goblin");
    EXPECT_DOUBLE_EQ(o.spawns[0].pAny, 0.5);
    EXPECT_EQ(o.tables.size(), 1u);
}

}  // namespace
}  // namespace lootforge
