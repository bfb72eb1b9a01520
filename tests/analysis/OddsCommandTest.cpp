// lootforge-cli odds, run as a user runs it.

#include <gtest/gtest.h>

#include <string>

#include "CliRunner.h"
#include "TempDir.h"

namespace lootforge::test {
namespace {

// Runs the command-line program on small documents written to a temporary directory and checks its
// exit code, output and error text. The document is built from nested strings: item and ref make
// entries, table wraps them with its mode, and doc adds the root element. Writing that text gives
// the path, which goes quoted into the argument string handed to cli. A test must write its file
// before the first run that names it.
CliRun cli(const TempDir& dir, const std::string& args) { return runCli(LOOTFORGE_CLI, args, dir); }

// Names and body go in unescaped, so they must hold no XML markup characters of their own. A
// number of zero or less leaves the Number element out; the tests that run check pass 100 or 101.
std::string table(const std::string& name, int mode, const std::string& body, int number = 0) {
    return "<Table><Name>" + name + "</Name><TableType>0</TableType><Global>1</Global>" +
           (number > 0 ? "<Number>" + std::to_string(number) + "</Number>" : std::string()) + "<Command>" +
           std::to_string(mode) + "</Command>" + body + "</Table>";
}

std::string doc(const std::string& tables) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>" + tables + "</lootforge-data>";
}

// What the chance means depends on the mode of the table around it: a percentage in mode 2, the
// class to match in mode 9, where 0 matches anyone.
std::string item(const std::string& name, int chance) {
    return "<Item><Chance>" + std::to_string(chance) + "</Chance><Name>" + name + "</Name></Item>";
}

// The target is given by name alone, so a table may refer to one that comes later in the document.
std::string ref(const std::string& target, int chance) {
    return "<TableRef><Chance>" + std::to_string(chance) + "</Chance><Name>" + target + "</Name></TableRef>";
}

TEST(OddsCommandTest, PrintsJsonForAClassedCharacter) {
    TempDir dir;
    // Pick by class: Fighter gets the sword, anyone else the gem.
    const std::string file =
        dir.write("loot.xml", doc(table("Chest", 9, item("NW_Sword", 5) + item("gem", 0))));
    CliRun r = cli(dir, "odds " + quoted(file) + " Chest --class fighter:3 --format json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"table\": \"Chest\", \"items\": [{\"blueprint\": \"NW_Sword\", \"p_any\": 1, \"mean\": 1}], "
              "\"gold\": {\"p_any\": 0, \"mean\": 0, \"min\": 0, \"max\": 0}, \"spawns\": [], "
              "\"tables\": [{\"name\": \"Chest\", \"p_reached\": 1}]}\n");

    // The table name in lower case and the class by its constant name must work as well. A wizard
    // does not match the sword's key 5 and falls through to the gem, whose key is 0.
    r = cli(dir, "odds " + quoted(file) + " chest --class CLASS_TYPE_WIZARD:2 --format csv");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("item,gem,1,1,,\n"), std::string::npos) << r.out;
}

TEST(OddsCommandTest, ListsTheLikeliestOutcomesAndTablesFirst) {
    TempDir dir;
    // Pick Multiple From: each entry on its own percent chance.
    const std::string file = dir.write(
        "loot.xml", doc(table("Chest", 2, item("amber", 30) + item("bone", 90) + item("coal", 60) +
                                              ref("Low", 20) + ref("High", 70)) +
                        table("Low", 1, item("dust", 1)) + table("High", 1, item("egg", 1))));
    const CliRun r = cli(dir, "odds " + quoted(file) + " Chest --format csv");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The order is by chance, not by place in the document, and mixes direct items with those from
    // referenced tables: egg comes through High at 0.7 x 1, so it stands between bone at 0.9 and
    // coal at 0.6.
    EXPECT_EQ(r.out,
              "kind,name,p_any,mean,min,max\n"
              "item,bone,0.9,0.9,,\n"
              "item,egg,0.7,0.7,,\n"
              "item,coal,0.6,0.6,,\n"
              "item,amber,0.3,0.3,,\n"
              "item,dust,0.2,0.2,,\n"
              "gold,,0,0,0,0\n"
              "table,Chest,1,,,\n"
              "table,High,0.7,,,\n"
              "table,Low,0.2,,,\n");
}

TEST(OddsCommandTest, RefusesBadArgumentsAndReportsCircles) {
    TempDir dir;
    // The two tables refer to each other, so even the well-formed command fails, with 2. The other
    // cases must give 1 on this same document, which shows that a bad argument is told apart from
    // a circle.
    const std::string file = dir.write("loot.xml", doc(table("a", 1, ref("b", 1)) + table("b", 1, ref("a", 1))));
    const std::string f = quoted(file);
    const struct {
        std::string args;
        int exitCode;
    } cases[] = {
        {"odds " + f + " a", 2},
        {"odds " + f + " nosuch", 1},
        {"odds " + f + " a --race Wookiee", 1},
        {"odds " + f + " a --class Fighter", 1},
        {"odds " + f + " a --class Fighter:x", 1},
        {"odds " + f + " a --hd -3", 1},
        {"odds " + f + " a --specific 2", 1},
        {"odds " + f + " a --format xml", 1},
        {"odds " + f, 1},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(dir, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << c.args;
    }
    EXPECT_NE(cli(dir, "odds " + f + " a").err.find("a -> b -> a"), std::string::npos);
}


TEST(OddsCommandTest, CheckWarnsOfUnreachableEntriesWithoutFailing) {
    TempDir dir;
    // In mode 2 an entry with chance 0 can never be picked and one with 100 always is, so just the
    // first may be warned of. Entries are counted from one in the message.
    const std::string file = dir.write("loot.xml", doc(table("Chest", 2, item("never", 0) + item("always", 100), 100)));
    const CliRun r = cli(dir, "check " + quoted(file));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("warning: table Chest, entry 1 ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("): chance 0\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("entry 2"), std::string::npos) << r.out;
}

// An infinite multiplier: check refuses it as export does, and JSON, which
// has no infinity, gets null and a note. A huge finite one keeps its order.
TEST(OddsCommandTest, GoldBeyondEveryNumberIsNullInJsonAndAProblemForCheck) {
    TempDir dir;
    auto gold = [](const std::string& count, const std::string& die, const std::string& multiplier) {
        return "<Gold><Chance>1</Chance><Count>" + count + "</Count><Die>" + die + "</Die><Multiplier>" + multiplier +
               "</Multiplier></Gold>";
    };
    const std::string file = dir.write(
        "gold.xml", doc(table("Endless", 1, gold("2", "6", "inf"), 100) + table("Huge", 1, gold("9999", "9999", "1e30"), 101)));
    CliRun r = cli(dir, "check " + quoted(file));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("problem: the export refuses gold in table \"Endless\": the multiplier is not a finite number\n"),
              std::string::npos)
        << r.out;

    r = cli(dir, "odds " + quoted(file) + " Endless --format json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"gold\": {\"p_any\": 1, \"mean\": null, \"min\": null, \"max\": null, \"note\": \""),
              std::string::npos)
        << r.out;

    r = cli(dir, "odds " + quoted(file) + " Huge --format csv");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 9999 dice of 9999 faces total 9,999 to 99,980,001. Times 1e30 the highest is about 9.998e37,
    // still below the largest float of about 3.4e38, so the figures stay finite. The mean is cut
    // to 15 digits while min and max are written out in full.
    EXPECT_NE(r.out.find("gold,,1,4.99950007522981e+37,9999000153633045009035413445148672,"
                         "99979998346987724103618248779405197312\n"),
              std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace lootforge::test
