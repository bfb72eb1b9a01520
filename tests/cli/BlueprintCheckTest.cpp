// lootforge-cli check --game / --module: a warning per entry whose blueprint
// the game would not find, run as a user runs it against a game folder and
// module written by the game-file writer.

#include <gtest/gtest.h>

#include <string>

#include "BlueprintGame.h"
#include "CliRunner.h"
#include "TempDir.h"

namespace lootforge::test {
namespace {

// Runs the program's blueprint check on one fixed document and compares what it prints, in full or
// in part. Before each test the fixture writes a game folder and this document into a temporary
// folder; check() then joins the file with the options a test gives and starts the program. The
// tests share that input and differ in their options, so a difference in output comes from the
// module, from --strict or from a path that cannot be read.
const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>"
    "<Table><Name>Loot</Name><TableType>0</TableType><Global>1</Global><Number>100</Number>"
    "<Item><Chance>1</Chance><Name>NW_IT_TORCH001</Name></Item>"
    "<Item><Chance>1</Chance><Name>nw_it_torhc001</Name></Item>"
    "<Item><Chance>1</Chance><Name>hak_helm</Name></Item>"
    "<Item><Chance>1</Chance><Name>nw_wolf</Name></Item>"
    "<Gold><Chance>1</Chance></Gold></Table>"
    "<Table><Name>Wolves</Name><TableType>1</TableType><Global>1</Global><Number>101</Number>"
    "<Encounter><Chance>1</Chance><Name>mod_bandit</Name></Encounter>"
    "<Encounter><Chance>1</Chance><Name>nw_worf</Name></Encounter></Table>"
    "</lootforge-data>";

// The document above holds two tables; the third one counted here is the profile table that
// loading adds. Loot has five entries, its gold included, and Wolves two, which gives 7.
const char kSummary[] =
    "tables: 3 (1 treasure, 1 encounter, 0 placeable, 1 profile)\n"
    "entries: 7\n"
    "references: 0 (0 dangling)\n";

class BlueprintCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = writeBlueprintGame(dir);
        file = dir.write("loot.xml", kDocument);
    }
    // Only the document's path is quoted here. The options go into the command line as they stand,
    // so callers quote the paths in them.
    CliRun check(const std::string& options) {
        return runCli(LOOTFORGE_CLI, "check " + test::quoted(file) + " " + options, dir);
    }
    TempDir dir;
    std::string game, file;
};

TEST_F(BlueprintCheckTest, GameAndModuleReportExactlyTheMissingBlueprints) {
    CliRun r = check("--game " + test::quoted(game) + " --module " + test::quoted(dir.file("nwn/modules/quest.mod")));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The whole output is compared, so a warning for an entry that is found, such as mod_bandit,
    // fails the test too. Blueprint warnings come after the problem count and leave both it and
    // the exit code at 0. A name of the wrong kind counts as missing: nw_wolf exists as a
    // creature, but an item entry needs a .uti.
    EXPECT_EQ(r.out, std::string(kSummary) +
                         "blueprints: 16 known\n"
                         "warning: hak gonehak that the module lists was not found\n"
                         "0 problems\n"
                         "warning: table Loot (Treasure), entry 2 (Chance 1 - nw_it_torhc001): item blueprint "
                         "nw_it_torhc001 (.uti) not found; did you mean nw_it_torch001, nw_it_torch002 or "
                         "nw_it_torch010?\n"
                         "warning: table Loot (Treasure), entry 4 (Chance 1 - nw_wolf): item blueprint nw_wolf (.uti) "
                         "not found; it is a creature blueprint (.utc); did you mean hak_helm, "
                         "ovr_sword or mod_ring?\n"
                         "warning: table Wolves (Encounter), entry 2 (Chance 1 - nw_worf): creature blueprint nw_worf "
                         "(.utc) not found; did you mean nw_wolf, nw_orc or hak_troll?\n");
}

TEST_F(BlueprintCheckTest, WithoutTheModuleItsOwnAndItsHaksBlueprintsAreMissing) {
    CliRun r = check("--game " + test::quoted(game));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Five of the 16 blueprints come from the module and its haks, so 11 remain.
    EXPECT_NE(r.out.find("blueprints: 11 known\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("entry 3 (Chance 1 - hak_helm): item blueprint hak_helm (.uti) not found"), std::string::npos);
    EXPECT_NE(r.out.find("entry 1 (Chance 1 - mod_bandit): creature blueprint mod_bandit"), std::string::npos);
}

TEST_F(BlueprintCheckTest, StrictMakesMissingBlueprintsProblems) {
    CliRun r = check("--strict --game " + test::quoted(game) + " --module " + test::quoted(dir.file("nwn/modules/quest.mod")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("problem: table Loot (Treasure), entry 2 (Chance 1 - nw_it_torhc001)"), std::string::npos) << r.out;
    // The three missing blueprints are counted; the hak that was not found is not.
    EXPECT_NE(r.out.find("3 problems\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("warning: table Loot (Treasure), entry 2"), std::string::npos) << r.out;
}

TEST_F(BlueprintCheckTest, AGameOrModuleThatCannotBeReadEndsTheCheck) {
    struct Case {
        std::string options;
        std::string message;
    };
    const Case cases[] = {
        {"--game " + test::quoted(dir.file("nwn/override")), "no game in"},
        {"--game " + test::quoted(game) + " --module " + test::quoted(dir.file("nwn/modules/nomodule.mod")), "is not a module"},
        {"--game " + test::quoted(game) + " --module " + test::quoted(dir.file("nwn/modules/junk.mod")), "is not a module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        CliRun r = check(c.options);
        // Exit code 1 means that the check could not be made, unlike the 2 given for problems in
        // the document.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace lootforge::test
