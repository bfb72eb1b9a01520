// The CSV text of the drop odds, shared by lootforge-cli and the editor.

#include <gtest/gtest.h>

#include "analysis/DropOdds.h"
#include "analysis/OddsCsv.h"

namespace lootforge {
namespace {

// Compares the CSV text made from hand-filled odds, and the text of single figures, with exact
// strings. The names hold a comma and quotation marks, so the field must be quoted and inner
// quotes doubled.
TEST(OddsCsvTest, WritesEveryOutcomeInOrderWithQuotedNames) {
    DropOdds odds;
    odds.table = "Chest";
    odds.items = {{"ring, gold", 0.25, 0.5}, {"say \"hi\"", 1.0 / 3.0, 2}};
    odds.gold = {0.1, 3.5, 2, 12, true};
    odds.spawns = {{"nw_wolf", 1e-7, 1e-7}};
    odds.tables = {{"Chest", 1}, {"Gems", 0.75}};
    EXPECT_EQ(formatOddsCsv(odds),
              "kind,name,p_any,mean,min,max\n"
              "item,\"ring, gold\",0.25,0.5,,\n"
              "item,\"say \"\"hi\"\"\",0.333333333333333,2,,\n"
              "gold,,0.1,3.5,2,12\n"
              "spawn,nw_wolf,1e-07,1e-07,,\n"
              "table,Chest,1,,,\n"
              "table,Gems,0.75,,,\n");
}

// Fifteen significant digits are kept: 10.499999999999998 rounds to 10.5, while 1/7 still shows
// 0.142857142857143.
TEST(OddsCsvTest, FiguresDropTheNoiseOfSummingButKeepTheirDigits) {
    const std::pair<double, const char*> cases[] = {
        {10.499999999999998, "10.5"},  // 3d6 gold summed face by face
        {0.1 + 0.2, "0.3"},
        {1.0 / 7.0, "0.142857142857143"},
        {1234567.25, "1234567.25"},
        {1e-12, "1e-12"},
        {0.0, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(oddsNumber(value), text) << value;
}

// The gold line is written even with no gold, unlike item, spawn and table lines, which need an
// outcome to list.
TEST(OddsCsvTest, EmptyOddsStillHaveTheHeaderAndGoldLines) {
    EXPECT_EQ(formatOddsCsv(DropOdds{}), "kind,name,p_any,mean,min,max\ngold,,0,0,0,0\n");
}

}  // namespace
}  // namespace lootforge
