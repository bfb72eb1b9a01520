// The body of a table in each decision mode.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace lootforge::test {
namespace {

// One row of the parameter table. Rows are filled by position, so a new or moved field has to be
// matched in every row.
struct ModeCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits and underscores.
    const char* label;
    // Decides how the numbers in entries are read: as weights in PickOneOf, as percentages in
    // PickMultipleFrom, and in the other PickBy modes as a choice such as a level range, race or
    // class. G2 is thus two parts of the total in one mode and level range 2 in another.
    DecisionMode mode;
    // Entries as kind and Chance: G gold (1 die of 6, multiplier 1), N none,
    // I item "it", R reference to a table with a function of its own.
    const char* entries;
    // The whole body, compared exactly, so CR LF line ends and trailing blanks count. An empty
    // string means that nothing is written, unlike the lone line end expected for G-3 N4.
    const char* expected;
};

// GoogleTest makes a new object for each row, so rows can reuse the same table names and share no
// item name pool.
class TableScriptTest : public ::testing::TestWithParam<ModeCase>, public ScriptFixture {
protected:
    // Turns a row into two tables and returns the one under test. Entries are added in the order
    // written, which matters because some modes take the first match or join neighbours.
    Table& build(DecisionMode mode, const std::string& entries) {
        // Made for every row, even one without an R entry. The name must match the one the R
        // entries below refer to and the expected call CI_orc_loot ().
        Table& shared = table("orc_loot");
        shared.referenceCount = 2;
        Table& loot = table("loot");
        loot.Command = mode;
        std::istringstream in(entries);
        std::string token;
        // Tokens are split at white space, so an empty text leaves the table without entries, as
        // the NoEntries rows need.
        while (in >> token) {
            // Everything after the letter is the number, sign included: N-1 gives -1. Without
            // digits std::stoi throws, which fails the test.
            int chance = std::stoi(token.substr(1));
            switch (token[0]) {
            case 'G': gold(loot, chance); break;
            case 'N': none(loot, chance); break;
            case 'I': add<ItemEntry>(loot, "it", chance); break;
            case 'R': add<TableRefEntry>(loot, "orc_loot", chance); break;
            // ADD_FAILURE records the failure and goes on. FAIL would not compile here, since it
            // returns without a value.
            default: ADD_FAILURE() << token;
            }
        }
        return loot;
    }
};

TEST_P(TableScriptTest, WritesTheBody) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(body(build(c.mode, c.entries)), c.expected);
}

// g_n gets a race only when g_oA is a creature. For other objects it stays -1 and the chain still
// runs, so an if (TRUE) branch applies to them too.
constexpr const char* kRacePreamble =
    "  g_n = -1;\r\n"
    "  if (GetObjectType (g_oA) == OBJECT_TYPE_CREATURE)\r\n"
    "      g_n = GetRacialType (g_oA);\r\n";

// Returns a temporary, so a row must not take c_str () straight from a call.
std::string race(const char* rest) { return std::string(kRacePreamble) + rest; }

// Kept alive for the parameter table, which holds pointers.
const std::string kRaceWorkedExample = race(
    "  if (g_n == RACIAL_TYPE_DWARF ||\r\n"
    "      g_n == RACIAL_TYPE_ELF)\r\n"
    "  {\r\n"
    " CI_orc_loot();  }\r\n"
    "  else\r\n"
    "  if (TRUE)\r\n"
    "  {\r\n"
    "  }\r\n");
// Three entries with the same output still get a branch each, whereas the neighbours R1 R2 above
// share one condition. Equal text is therefore not enough to join entries.
const std::string kRaceThreeGolds = race(
    "  if (g_n == RACIAL_TYPE_DWARF)\r\n  {\r\n MyCreateGold (1,6,1.00);  }\r\n"
    "  else\r\n  if (g_n == RACIAL_TYPE_ELF)\r\n  {\r\n MyCreateGold (1,6,1.00);  }\r\n"
    "  else\r\n  if (g_n == RACIAL_TYPE_GNOME)\r\n  {\r\n MyCreateGold (1,6,1.00);  }\r\n");
// The numbers 30 and -1 name no race and are passed over, so R1 and R13 still count as neighbours
// and are joined by ||.
const std::string kRaceInvalidInsideGroup = race(
    "  if (g_n == RACIAL_TYPE_DWARF ||\r\n"
    "      g_n == RACIAL_TYPE_HUMANOID_GOBLINOID)\r\n"
    "  {\r\n CI_orc_loot();  }\r\n"
    "  else\r\n  if (g_n == RACIAL_TYPE_VERMIN)\r\n  {\r\n  }\r\n");

// In PickOneOf the weights add up to the range of the roll, and each if tests a running total: G10
// N30 rolls Random (40) and tests below 10, then below 40. The sum alone does not choose the form:
// 13 over four entries gives a switch, 12 over three an if chain. In PickMultipleFrom, 100 and 150
// need no roll, 50 gets one, and 0 and -1 are dropped.
INSTANTIATE_TEST_SUITE_P(
    Modes, TableScriptTest,
    ::testing::Values(
        ModeCase{"PickOneOfSmallWeightsGiveACaseList", DecisionMode::PickOneOf, "G2 N5",
                 "  switch (Random (7))\r\n"
                 "  {\r\n"
                 "  case 0: case 1:  MyCreateGold (1,6,1.00); break;\r\n"
                 "  case 2: case 3: case 4: case 5: \r\n"
                 "  case 6:  break;\r\n"
                 "  }\r\n"},
        ModeCase{"PickOneOfLargeWeightsGiveAnIfChain", DecisionMode::PickOneOf, "G10 N30",
                 "  g_n = Random (40);\r\n"
                 "  if (g_n < 10)\r\n"
                 "  { MyCreateGold (1,6,1.00); }\r\n"
                 "  else\r\n"
                 "  if (g_n < 40)\r\n"
                 "  { }\r\n"},
        ModeCase{"PickOneOfIfChainSkipsZeroWeights", DecisionMode::PickOneOf, "G0 G3 N9",
                 "  g_n = Random (12);\r\n"
                 "  if (g_n < 3)\r\n"
                 "  { MyCreateGold (1,6,1.00); }\r\n"
                 "  else\r\n"
                 "  if (g_n < 12)\r\n"
                 "  { }\r\n"},
        ModeCase{"PickOneOfSumOneIsCertain", DecisionMode::PickOneOf, "N0 G1", " MyCreateGold (1,6,1.00);\r\n"},
        ModeCase{"PickOneOfSingleWeightOne", DecisionMode::PickOneOf, "I1",
                 " MyCreateItemOnObjectA0_P0 (\"it\");\r\n"},
        ModeCase{"PickOneOfSumOneWithANegativeWeight", DecisionMode::PickOneOf, "G-3 N4", "\r\n"},
        ModeCase{"PickOneOfSingleWeightFive", DecisionMode::PickOneOf, "G5",
                 "  g_n = Random (5);\r\n  if (g_n < 5)\r\n  { MyCreateGold (1,6,1.00); }\r\n"},
        ModeCase{"PickOneOfSingleWeightTwo", DecisionMode::PickOneOf, "G2",
                 "  switch (Random (2))\r\n  {\r\n  case 0: case 1:  MyCreateGold (1,6,1.00); break;\r\n  }\r\n"},
        ModeCase{"PickOneOfFourLabelsToALine", DecisionMode::PickOneOf, "N1 N1 N1 G10",
                 "  switch (Random (13))\r\n"
                 "  {\r\n"
                 "  case 0:  break;\r\n"
                 "  case 1:  break;\r\n"
                 "  case 2:  break;\r\n"
                 "  case 3: case 4: case 5: case 6: \r\n"
                 "  case 7: case 8: case 9: case 10: \r\n"
                 "  case 11: case 12:  MyCreateGold (1,6,1.00); break;\r\n"
                 "  }\r\n"},
        ModeCase{"PickOneOfAllZero", DecisionMode::PickOneOf, "G0 N0", ""},
        ModeCase{"PickOneOfNoEntries", DecisionMode::PickOneOf, "", ""},
        ModeCase{"PickMultiple", DecisionMode::PickMultipleFrom, "G100 G0 N-1 G50 R150",
                 " MyCreateGold (1,6,1.00);\r\n"
                 "  if (Random (100) < 50)\r\n"
                 "  { MyCreateGold (1,6,1.00);  }\r\n"
                 " CI_orc_loot();\r\n"},
        ModeCase{"LevelRangeFirstEntryPerRangeInRangeOrder", DecisionMode::PickByLevelRange, "N5 G2 R2 G7 G0",
                 "  switch (GetLevelRange (GetHitDice (g_oA) + g_nM))\r\n"
                 "  {\r\n"
                 "  case 2:  MyCreateGold (1,6,1.00); break;\r\n"
                 "  case 5:  break;\r\n"
                 "  }\r\n"},
        ModeCase{"LevelRangeNoEntries", DecisionMode::PickByLevelRange, "",
                 "  switch (GetLevelRange (GetHitDice (g_oA) + g_nM))\r\n  {\r\n  }\r\n"},
        ModeCase{"SpecificWithoutSpecificEntry", DecisionMode::PickBySpecific, "G0",
                 "  if (g_nS == 0)\r\n  {\r\n MyCreateGold (1,6,1.00);  }\r\n  else\r\n  {\r\n  }\r\n"},
        ModeCase{"SpecificFirstOfEach", DecisionMode::PickBySpecific, "R1 G0 N1 N0",
                 "  if (g_nS == 0)\r\n  {\r\n MyCreateGold (1,6,1.00);  }\r\n  else\r\n  {\r\n CI_orc_loot();  }\r\n"},
        ModeCase{"RaceWorkedExample", DecisionMode::PickByRacialType, "R1 R2 N0", kRaceWorkedExample.c_str()},
        ModeCase{"RaceGoldIsNeverTheSameAction", DecisionMode::PickByRacialType, "G1 G2 G3",
                 kRaceThreeGolds.c_str()},
        ModeCase{"RaceInvalidEntriesNeitherEndNorJoinAGroup", DecisionMode::PickByRacialType,
                 "R1 R30 R-1 R13 N24 N25", kRaceInvalidInsideGroup.c_str()},
        ModeCase{"RandomClassDeclaresALocal", DecisionMode::PickByRandomClass, "R1 N27 N28",
                 "  int g_n = MyRandomClassToUse (g_oA);\r\n"
                 "  if (g_n == CLASS_TYPE_BARBARIAN)\r\n  {\r\n CI_orc_loot();  }\r\n"
                 "  else\r\n  if (g_n == CLASS_TYPE_VERMIN)\r\n  {\r\n  }\r\n"},
        ModeCase{"WeaponFocus", DecisionMode::PickByWeaponFocus, "G38 G39 N0",
                 "  if (GetHasFeat (FEAT_WEAPON_FOCUS_WAR_HAMMER, g_oA))\r\n  {\r\n MyCreateGold (1,6,1.00);  }\r\n"
                 "  else\r\n  if (TRUE)\r\n  {\r\n  }\r\n"},
        ModeCase{"ArmorProficiency", DecisionMode::PickByArmorProficiency, "N3 N4 N1",
                 "  if (GetHasFeat (FEAT_ARMOR_PROFICIENCY_MEDIUM, g_oA) ||\r\n"
                 "      GetHasFeat (FEAT_ARMOR_PROFICIENCY_HEAVY, g_oA))\r\n  {\r\n  }\r\n"},
        ModeCase{"Class", DecisionMode::PickByClass, "I2",
                 "  if (GetLevelByClass (CLASS_TYPE_BARD, g_oA) > 0)\r\n  {\r\n"
                 " MyCreateItemOnObjectA0_P0 (\"it\");  }\r\n"},
        ModeCase{"GroupedWithoutValidEntries", DecisionMode::PickByClass, "G99 G-1", ""},
        ModeCase{"NoMode", DecisionMode::None, "G1", ""},
        ModeCase{"UnknownMode", static_cast<DecisionMode>(42), "G1", ""}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.label); });

// Kept apart because GoogleTest does not allow TEST_F and TEST_P on the same fixture class.
class TableDebugLineTest : public ::testing::Test, public ScriptFixture {};

TEST_F(TableDebugLineTest, EveryBodyStartsWithTheTableNameWhenDebugging) {
    Table& loot = table("Loot_1");
    // No mode is set, so the test relies on the one a new table starts with. A single weight of 1
    // is certain in PickOneOf, hence the gold line without a roll.
    gold(loot, 1);
    EXPECT_EQ(body(loot, true), "  dbSpeak (\"Loot_1\");\r\n MyCreateGold (1,6,1.00);\r\n");
    // With no mode the entry writes nothing, which shows that the name line does not depend on the
    // mode.
    loot.Command = DecisionMode::None;
    EXPECT_EQ(body(loot, true), "  dbSpeak (\"Loot_1\");\r\n");
    // Each call to body uses a new context, so no text from the calls above is left over.
    EXPECT_EQ(body(loot, false), "");
}

}  // namespace
}  // namespace lootforge::test
