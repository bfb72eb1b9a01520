// Entries no character can reach, and tables that are written but never run.

#include <gtest/gtest.h>

#include "DocumentBuilder.h"
#include "analysis/DeadEntries.h"
#include "model/Entries.h"

namespace lootforge {
namespace {

// One table to build: each number in `chances` makes one entry, and `reasons` lines up with it by
// position. The mode decides whether the number is a weight, a percentage or a condition to match.
struct ModeCase {
    DecisionMode mode;
    std::vector<int> chances;
    std::vector<std::string> reasons;  // expected, per entry; empty: reachable
};

// The value 0 shows how much the mode matters: it kills an entry picked by weight or chance, is an
// ordinary condition for the specific flag, and means "Any" for race and armor proficiency. In the
// race case {1, 30, 0, 2}, the last entry is dead although no earlier one takes 2, because the 0
// before it matches everyone.
TEST(DeadEntriesTest, ReasonsPerDecisionMode) {
    const std::string zeroWeight = "weight 0";
    const std::vector<ModeCase> cases = {
        {DecisionMode::PickOneOf, {3, 0, 1}, {"", zeroWeight, ""}},
        {DecisionMode::PickOneOf, {0, 1, 0}, {zeroWeight, "", zeroWeight}},
        {DecisionMode::PickMultipleFrom, {100, 0, 40}, {"", "chance 0", ""}},
        {DecisionMode::PickByLevelRange, {2, 2, 9}, {"", "an earlier entry already takes level range 2",
                                                     "level range 9 is never tested"}},
        {DecisionMode::PickBySpecific, {1, 0, 1}, {"", "", "an earlier entry already takes specific flag 1"}},
        {DecisionMode::PickByRacialType, {1, 30, 0, 2},
         {"", "value 30 is outside its list", "", "comes after an \"Any\" entry, which always matches"}},
        {DecisionMode::PickByClass, {5, 11, 5}, {"", "", "an earlier entry already takes \"Fighter\""}},
        {DecisionMode::PickByArmorProficiency, {0, 1}, {"", "comes after an \"Any\" entry, which always matches"}},
    };
    for (const ModeCase& c : cases) {
        // A fresh document for each case keeps entries of earlier cases out of the result.
        test::DocumentBuilder b;
        Table& t = b.table("t", TableType::Treasure, true);
        t.Command = c.mode;
        for (int chance : c.chances) b.add<GoldEntry>(t, "Gold", chance);
        EXPECT_EQ(deadEntryReasons(t), c.reasons) << "mode " << static_cast<int>(c.mode);
    }
}

// All three entries call the same table, but only the second repeats a condition, so it alone gets
// a reason; the third tests 2 and stays reachable.
TEST(DeadEntriesTest, ARepeatedConditionInOneGroupIsRedundant) {
    test::DocumentBuilder b;
    b.table("orc_loot");
    Table& t = b.table("t", TableType::Treasure, true);
    t.Command = DecisionMode::PickByRacialType;
    b.ref(t, "orc_loot", 1);
    b.ref(t, "orc_loot", 1);  // same race again: redundant, though its group runs
    b.ref(t, "orc_loot", 2);
    EXPECT_EQ(deadEntryReasons(t), (std::vector<std::string>{"", "an earlier entry already takes \"Dwarf\"", ""}));
}

// The weight of 0 makes the second reference dead, and with it the table "dead", which nothing
// else calls. "live" is called with weight 1 and must not appear.
TEST(DeadEntriesTest, TablesCalledOnlyFromDeadEntriesAreReported) {
    test::DocumentBuilder b;
    Table& top = b.table("top", TableType::Treasure, true);
    b.table("live");
    b.table("dead");
    b.ref(top, "live", 1);
    b.ref(top, "dead", 0);
    const std::vector<DeadEntry> found = findDeadEntries(b.doc);
    // Stops the test on a wrong count, since the checks below index into the result.
    ASSERT_EQ(found.size(), 2u);
    // Entries are counted from 1 in the description, so entries[1] reads "entry 2". The dead entry
    // is expected ahead of the table it leaves uncalled.
    EXPECT_EQ(describeDeadEntry(b.doc, found[0]), "table top, entry 2 (" + top.entries[1]->getText(b.doc) + "): weight 0");
    EXPECT_EQ(found[1].table->Name, "dead");
    EXPECT_EQ(found[1].entryIndex, DeadEntry::kWholeTable);
}

}  // namespace
}  // namespace lootforge
