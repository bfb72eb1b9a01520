// lootforge-cli check lists every value that lootforge-cli export refuses,
// with the export's own words, so that a document that checks clean exports.

#include <gtest/gtest.h>

#include <string>

#include "CliRunner.h"
#include "TempDir.h"

namespace lootforge::test {
namespace {

// Holds check and export to the same view of what can be exported. table() and item() build small
// documents, and each is given to export and then to check through cli(). The words of the
// export's refusal must turn up in check's output too, on a line marked as an export problem,
// while a document that both export styles take must yield no such line. Each case stores the
// expected words once, so the two commands cannot drift apart unnoticed.
CliRun cli(const TempDir& dir, const std::string& args) { return runCli(LOOTFORGE_CLI, args, dir); }

std::string table(const std::string& name, int type, int number, const std::string& body) {
    return "<Table><Name>" + name + "</Name><TableType>" + std::to_string(type) + "</TableType><Global>1</Global>" +
           "<Number>" + std::to_string(number) + "</Number>" + body + "</Table>";
}

// The chance is text, so a value goes into the document exactly as given. The name is not escaped
// here, so a caller passes a double quote as &quot;.
std::string item(const std::string& name, const std::string& chance = "1") {
    return "<Item><Chance>" + chance + "</Chance><Name>" + name + "</Name></Item>";
}

std::string doc(const std::string& tables) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>" + tables + "</lootforge-data>";
}

struct Refused {
    const char* what;
    std::string tables;
    const char* style;     // the export style that refuses it
    std::string refusal;   // the export's line
};

TEST(ExportRefusalCheckTest, CheckReportsEveryValueTheExportRefuses) {
    // One character more than the 480 that a name may have.
    const std::string longName(481, 'a');
    // Spelled out because table() would add a Number, which this profile table does without. In
    // the document the sound has a single backslash.
    const std::string profile =
        "<Table><Name>Profiles</Name><Command>1</Command><Global>1</Global><TableType>3</TableType><Profile>"
        "<Name>chest</Name><RespawnType>0</RespawnType><DeathOpenSound>as\\open</DeathOpenSound></Profile></Table>";
    // Some refusals are given from the middle of the line, where its start is a long name or not
    // the point of the case. The last case adds 2000000000 twice: each chance fits a signed 32-bit
    // number, whose largest value is 2147483647, but the sum of 4000000000 does not.
    const Refused cases[] = {
        {"a table name outside letters, digits and underscores", table("bad-name", 0, 150, item("it")), "replacement",
         "table \"bad-name\": a table name may hold only letters, digits and underscores"},
        {"a table name too long for the compilers", table(longName, 0, 150, item("it")), "replacement",
         "table \"" + longName.substr(0, 60) + "...\": the name is longer than 480 characters"},
        {"two tables with one function", table("x", 0, 150, item("it")) + table("x", 1, 151, ""), "respawn",
         "table \"x\": another table also has the function CI_x"},
        {"two number constants differing in case", table("abc", 0, 150, item("it")) + table("ABC", 0, 151, ""),
         "replacement", "is also the constant of table \"abc\""},
        {"two tables with one case number", table("p", 0, 150, item("it")) + table("q", 0, 150, ""), "replacement",
         "table \"q\": number 150 is also the number of table \"p\""},
        {"a blueprint with a double quote", table("t", 0, 150, item("a&quot;b")), "replacement",
         "item \"a\"b\" in table \"t\": the name holds a double quote, backslash or control character"},
        {"a blueprint too long for a literal", table("t", 0, 150, item(longName)), "replacement",
         "in table \"t\": the name is longer than 480 characters"},
        {"a profile field with a backslash", table("t", 0, 150, item("it")) + profile, "respawn",
         "profile \"chest\" in table \"Profiles\": the death/open sound holds a double quote, backslash or control "
         "character"},
        {"an infinite gold multiplier",
         table("t", 0, 150, "<Gold><Chance>1</Chance><Count>2</Count><Die>6</Die><Multiplier>inf</Multiplier></Gold>"),
         "replacement", "gold in table \"t\": the multiplier is not a finite number"},
        {"chances beyond a script number",
         table("t", 0, 150, "<Command>1</Command>" + item("a", "2000000000") + item("b", "2000000000")), "replacement",
         "table \"t\", entry 2: the chances up to this entry add up to 4000000000, more than a script number holds"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.write("refused.xml", doc(c.tables));

        const CliRun exported = cli(dir, "export " + quoted(file) + " - --style " + c.style);
        EXPECT_EQ(exported.exitCode, 2) << exported.out << exported.err;
        EXPECT_NE(exported.err.find(c.refusal), std::string::npos) << exported.err;

        // check is given no style, so it has to find what either style would refuse.
        const CliRun checked = cli(dir, "check " + quoted(file));
        EXPECT_EQ(checked.exitCode, 2) << checked.out << checked.err;
        const std::size_t line = checked.out.find(c.refusal);
        ASSERT_NE(line, std::string::npos) << checked.out;
        // The refusal may begin in the middle of its line, so this steps back to the line's start.
        // If it is on the first line, rfind gives npos, and npos + 1 wraps round to 0, the start
        // of the output.
        const std::size_t start = checked.out.rfind('\n', line) + 1;
        const std::string prefix = "problem: the export refuses ";
        EXPECT_EQ(checked.out.compare(start, prefix.size(), prefix), 0) << checked.out;
    }
}

TEST(ExportRefusalCheckTest, ADocumentTheExportTakesHasNoExportProblems) {
    TempDir dir;
    // 2000000000 + 147483647 is 2147483647, exactly the most a signed 32-bit number holds, so a
    // limit that is one too strict fails here.
    const std::string file =
        dir.write("fine.xml", doc(table("loot", 0, 150, "<Command>1</Command>" + item("a", "2000000000") +
                                                             item("b", "147483647")) +
                                  table("spawns", 1, 151, "<Encounter><Chance>1</Chance><Name>nw_rat</Name></Encounter>")));
    for (const char* style : {"replacement", "respawn"})
        EXPECT_EQ(cli(dir, "export " + quoted(file) + " - --style " + style).exitCode, 0) << style;
    const CliRun checked = cli(dir, "check " + quoted(file));
    // Only lines about the export are ruled out; other findings of check would not fail this test.
    EXPECT_EQ(checked.out.find("the export refuses"), std::string::npos) << checked.out;
}

}  // namespace
}  // namespace lootforge::test
