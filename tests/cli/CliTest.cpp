// lootforge-cli check, tree and resave, run as a user runs them.

#include <gtest/gtest.h>

#include <string>

#include "CliRunner.h"
#include "TempDir.h"

namespace lootforge::test {
namespace {

CliRun cli(const TempDir& dir, const std::string& args) { return runCli(LOOTFORGE_CLI, args, dir); }

std::string table(const std::string& name, int type, bool global, int number, const std::string& body) {
    std::string t = "<Table><Name>" + name + "</Name><TableType>" + std::to_string(type) +
                    "</TableType><Global>" + (global ? "1" : "0") + "</Global>";
    if (number > 0) t += "<Number>" + std::to_string(number) + "</Number>";
    return t + body + "</Table>";
}

std::string ref(const std::string& target, int chance = 1) {
    return "<TableRef><Chance>" + std::to_string(chance) + "</Chance><Name>" + target + "</Name></TableRef>";
}

std::string doc(const std::string& tables) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>" + tables + "</lootforge-data>";
}

TEST(CliTest, CheckSummarisesACleanDocument) {
    TempDir dir;
    std::string file = dir.write(
        "clean.xml", doc(table("chest", 0, true, 100, ref("gems") + "<Gold><Chance>2</Chance></Gold>") +
                         table("gems", 0, false, 0, "<Item><Chance>1</Chance><Name>nw_it_gem001</Name></Item>") +
                         table("nw_low", 0, true, 0, "")));
    CliRun r = cli(dir, "check '" + file + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "tables: 4 (3 treasure, 0 encounter, 0 placeable, 1 profile)\n"
              "entries: 3\n"
              "references: 1 (0 dangling)\n"
              "0 problems\n");
}

TEST(CliTest, CheckListsWhatTheEditorWouldRefuse) {
    TempDir dir;
    std::string file = dir.write(
        "bad.xml",
        doc(table("a", 0, true, 150, ref("b") + ref("missing") + "<Item><Chance>1</Chance><Name>bad name</Name></Item>") +
            table("b", 0, false, 0, ref("a")) + table("c", 1, true, 150, "") + table("c", 2, true, 50, "") +
            table("e", 1, false, 0, ref("a"))));
    CliRun r = cli(dir, "check '" + file + "'");
    EXPECT_EQ(r.exitCode, 2);
    const char* expected[] = {
        "problem: table \"a\" (Treasure), entry 2: the reference to \"missing\" leads nowhere\n",
        "problem: table \"a\" (Treasure), entry 3: Invalid blueprint name.",
        "problem: table \"a\" (Treasure): The specified table number is already in use by another global table.\n",
        "problem: table \"c\" (Encounter): A table name with the specified name already exists.\n",
        "problem: table \"c\" (Placeable): Table numbers must be between 100 and 9999.\n",
        "problem: table \"e\" (Encounter), entry 1: the reference to \"a\" leads nowhere (a table of another type has that name)\n",
        "problem: table \"a\" (Treasure): The specified table would cause a recusion",
        "problem: table \"b\" (Treasure): The specified table would cause a recusion",
    };
    for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
}

TEST(CliTest, LoadErrorsGoToStderr) {
    TempDir dir;
    std::string file = dir.write("broken.xml", "<lootforge-data><Table>");
    for (const char* command : {"check", "tree"}) {
        CliRun r = cli(dir, std::string(command) + " '" + file + "'");
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_EQ(r.err.rfind("Error parsing data in \"\"" + file + "\"\".\r\n\r\nError: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    CliRun r = cli(dir, "resave '" + file + "' '" + dir.file("out.xml") + "'");
    EXPECT_EQ(r.exitCode, 1);
}

TEST(CliTest, TreeShowsEveryItemExpanded) {
    TempDir dir;
    std::string file = dir.write(
        "tree.xml",
        doc(table("zeta", 0, true, 100,
                  "<Command>4</Command>" + ref("shared", 2) + "<None><Chance>5</Chance></None>") +
            table("shared", 0, false, 0, "<Gold><Chance>3</Chance></Gold>" + ref("zeta", 1)) +
            table("alpha", 0, false, 0, "") + table("spawns", 1, true, 101, "")));
    CliRun r = cli(dir, "tree '" + file + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Treasure Tables\n"
              "  alpha - Pick One Of\n"
              "  zeta - Pick By Level Range\n"
              "    Level Range 2 - shared - Pick One Of\n"
              "      Chance 3 - Gold, 1d6, Multiplier = 1.000000\n"
              "      Chance 1 - zeta - Pick By Level Range\n"
              "    Level Range 5 - None\n"
              "Encounter Tables\n"
              "  spawns - Pick One Of\n"
              "Placeable Tables\n"
              "Profile Tables\n"
              "  Profiles\n");
}

TEST(CliTest, ResaveWritesTheEditorsBytes) {
    TempDir dir;
    std::string in = dir.write("in.xml", doc(table("t", 0, true, 100, "")));
    std::string out = dir.file("out.xml");
    CliRun r = cli(dir, "resave '" + in + "' '" + out + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(out),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>\r\n <Table>\r\n"
              "  <Name>t</Name>\r\n  <Command>1</Command>\r\n  <Global>1</Global>\r\n"
              "  <TableType>0</TableType>\r\n  <Number>100</Number>\r\n </Table>\r\n"
              " <Table>\r\n  <Name>Profiles</Name>\r\n  <Command>1</Command>\r\n  <Global>1</Global>\r\n"
              "  <TableType>3</TableType>\r\n </Table>\r\n</lootforge-data>\r\n");
}

TEST(CliTest, UsageErrors) {
    TempDir dir;
    EXPECT_EQ(cli(dir, "").exitCode, 1);
    EXPECT_EQ(cli(dir, "frobnicate").exitCode, 1);
    EXPECT_EQ(cli(dir, "check").exitCode, 1);
    CliRun help = cli(dir, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("check FILE"), std::string::npos);
}

}  // namespace
}  // namespace lootforge::test
