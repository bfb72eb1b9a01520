// lootforge-cli export, run as a user runs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "TempDir.h"
#include "model/TableDocument.h"
#include "script/ScriptExporter.h"

namespace lootforge::test {
namespace {

// Runs the built lootforge-cli with its export command and checks the exit code, the two output
// streams and the files left on disk. A test writes a small XML document into its own temporary
// directory, passes paths and options through cli(), and compares the script with what
// ScriptExporter::generate makes of the same document in this process. The command is thus held to
// the library, not to a fixed script text. In these tests 0 means the script was written, 1 means
// bad arguments or a file that cannot be used, and 2 means the export refused the document's
// content.
class ExportCliTest : public ::testing::Test {
protected:
    TempDir dir;

    // Only "export " is put in front and args goes on unchanged, so a caller has to quote its own
    // paths.
    CliRun cli(const std::string& args) { return runCli(LOOTFORGE_CLI, "export " + args, dir); }

    // The table XML is pasted between the root tags without a check, which lets a test write
    // tables that the export must refuse. The path of the new file is returned.
    std::string document(const std::string& name, const std::string& tables) {
        return dir.write(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>" + tables +
                                   "</lootforge-data>");
    }

    // What the export makes of the same file, loaded in this process.
    static std::string expected(const std::string& path, ExportStyle style, DebugStyle debug) {
        TableDocument doc;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
        // recorded and generation still goes on.
        EXPECT_TRUE(doc.loadDocument(path));
        return ScriptExporter::generate(doc, style, debug).text;
    }
};

// gems is not global and gets into the script only through the reference in chest. That makes the
// document cover an exported table, a referenced one, gold and an item at once.
const std::string kChest =
    "<Table><Name>chest</Name><TableType>0</TableType><Global>1</Global><Number>100</Number>"
    "<Gold><Chance>2</Chance></Gold><TableRef><Chance>1</Chance><Name>gems</Name></TableRef></Table>"
    "<Table><Name>gems</Name><TableType>0</TableType><Global>0</Global>"
    "<Item><Chance>1</Chance><Name>nw_it_gem001</Name></Item></Table>";

TEST_F(ExportCliTest, ExportsWithTheDefaultsAndWithChosenStyles) {
    const std::string in = document("loot.xml", kChest);
    const std::string out = dir.file("loot.nss");

    CliRun plain = cli(test::quoted(in) + " " + test::quoted(out));
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    // No option was given, so this comparison pins both defaults: replacement style and silent
    // debug.
    EXPECT_EQ(readFile(out), expected(in, ExportStyle::Replacement, DebugStyle::Silent));

    // The same output path is used for all three runs. Their scripts differ, so a run that failed
    // to replace the previous file would be noticed. Here the options follow the paths; in the
    // next run they come before them.
    CliRun chosen = cli(test::quoted(in) + " " + test::quoted(out) + " --debug speak --style respawn");
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(readFile(out), expected(in, ExportStyle::Respawn, DebugStyle::Speak));

    CliRun log = cli("--style replacement --debug log " + test::quoted(in) + " " + test::quoted(out));
    EXPECT_EQ(log.exitCode, 0) << log.err;
    EXPECT_EQ(readFile(out), expected(in, ExportStyle::Replacement, DebugStyle::Log));
}

TEST_F(ExportCliTest, RecursionIsReportedAndTheFileStillWritten) {
    const std::string in = document(
        "circle.xml", "<Table><Name>self</Name><TableType>0</TableType><Global>1</Global><Number>100</Number>"
                      "<TableRef><Chance>1</Chance><Name>self</Name></TableRef></Table>");
    const std::string out = dir.file("circle.nss");
    CliRun r = cli(test::quoted(in) + " " + test::quoted(out));
    // A circle is a warning and not a refusal, so the exit code stays 0 although standard error
    // has text.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("Table recusion found with the following tables."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("self"), std::string::npos);
    EXPECT_EQ(readFile(out), expected(in, ExportStyle::Replacement, DebugStyle::Silent));
}

TEST_F(ExportCliTest, RefusedExportWritesNothing) {
    // The table name becomes part of function names such as CT_ plus the name, where a hyphen
    // cannot stand.
    const std::string in = document(
        "bad.xml", "<Table><Name>bad-name</Name><TableType>0</TableType><Global>1</Global><Number>100</Number>"
                   "</Table>");
    // The output file exists beforehand, so the last check can tell a file left alone from one
    // that was emptied or replaced.
    const std::string out = dir.write("bad.nss", "old script");
    CliRun r = cli(test::quoted(in) + " " + test::quoted(out));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("table \"bad-name\""), std::string::npos) << r.err;
    EXPECT_EQ(readFile(out), "old script");
}

TEST_F(ExportCliTest, WeightsBeyondAScriptNumberAreRefused) {
    // The first chance, 2147483647, just fits. Adding the 4 of the second entry gives 2147483651,
    // so the message names entry 2.
    const std::string in = document(
        "big.xml", "<Table><Name>big</Name><TableType>0</TableType><Global>1</Global><Number>100</Number>"
                   "<Gold><Chance>2147483647</Chance></Gold><None><Chance>4</Chance></None></Table>");
    const std::string out = dir.write("big.nss", "old script");
    CliRun r = cli(test::quoted(in) + " " + test::quoted(out));
    EXPECT_EQ(r.exitCode, 2);
    // The refusal text ends its own lines with \r\n; the single \n at the very end comes on top of
    // that when the message is printed.
    EXPECT_EQ(r.err,
              "The script was not written because these numbers are too large for a script:\r\n\r\n"
              "table \"big\", entry 2: the chances up to this entry add up to 2147483651, more than a script "
              "number holds (2147483647)\r\n\n");
    EXPECT_EQ(readFile(out), "old script");
}

TEST_F(ExportCliTest, TheDocumentItselfIsNeverTheScript) {
    const std::string in = document("loot.xml", kChest);
    const std::string bytes = readFile(in);
    // A hard link is a second name for the same file. Comparing path texts, even tidied ones,
    // would not find it.
    std::filesystem::create_hard_link(in, dir.file("hard.xml"));
    std::vector<std::string> outs = {in, dir.path() + "/./loot.xml", dir.file("hard.xml")};
    std::error_code linkError;
    // The error_code overload reports failure instead of throwing, so the test can go on without
    // this case. The relative target is resolved from the directory that holds the link.
    std::filesystem::create_symlink("loot.xml", dir.file("soft.xml"), linkError);
#if !defined(_WIN32)
    ASSERT_FALSE(linkError) << linkError.message();
#endif
    // Windows lets only some users make symbolic links.
    if (!linkError) outs.push_back(dir.file("soft.xml"));
    for (const std::string& out : outs) {
        CliRun r = cli(test::quoted(in) + " " + test::quoted(out));
        EXPECT_EQ(r.exitCode, 1) << out;
        EXPECT_EQ(r.err, "The script cannot be written over the document it is exported from.\n") << out;
        // All the output paths lead to the same file, so reading it through its first name shows
        // whether any of them was written.
        EXPECT_EQ(readFile(in), bytes) << out;
    }
    // Another file of the same content is not the document.
    const std::string copy = dir.write("copy.xml", bytes);
    // The content is equal but the file is another one, so the export must go ahead and overwrite
    // it. This rules out a comparison by content.
    EXPECT_EQ(cli(test::quoted(in) + " " + test::quoted(copy)).exitCode, 0);
}

// "-" is standard output: the script goes there and no file is made.
TEST_F(ExportCliTest, DashWritesTheScriptToStandardOutput) {
    const std::string in = document("loot.xml", kChest);
    CliRun r = cli(test::quoted(in) + " - --style respawn");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Nothing but the script may be printed, so that the output can be piped into another program.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected(in, ExportStyle::Respawn, DebugStyle::Silent));
    EXPECT_FALSE(std::filesystem::exists(dir.file("-")));
    // cli() puts "export" in front, so this is the help of the export command, expected on
    // standard output.
    EXPECT_NE(cli("--help").out.find("- writes it to standard output"), std::string::npos);

    // A refused export prints nothing; a file named "-" is ./-
    const std::string bad = document(
        "bad.xml", "<Table><Name>bad-name</Name><TableType>0</TableType><Global>1</Global><Number>100</Number>"
                   "</Table>");
    CliRun refused = cli(test::quoted(bad) + " -");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
#if !defined(_WIN32)  // a POSIX shell's cd and relative path
    // The shell changes directory first because ./- is relative; the script must then appear as a
    // file named "-" in the temporary directory.
    EXPECT_EQ(runShell("cd " + quoted(dir.path()) + " && " + quoted(LOOTFORGE_CLI) + " export " + quoted(in) + " ./-", dir)
                  .exitCode,
              0);
    EXPECT_EQ(readFile(dir.file("-")), expected(in, ExportStyle::Replacement, DebugStyle::Silent));
#endif
}

TEST_F(ExportCliTest, FailuresAndBadArguments) {
    const std::string in = document("loot.xml", kChest);
    const std::string out = dir.file("loot.nss");

    // The message, then the file and the system's reason.
    CliRun missing = cli(test::quoted(dir.file("missing.xml")) + " " + test::quoted(out));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "Unable to open the specified file.\n" + dir.file("missing.xml") +
                               ": No such file or directory\n");

    // The parent folder does not exist and the export does not create it.
    CliRun unwritable = cli(test::quoted(in) + " " + test::quoted(dir.file("no such folder/loot.nss")));
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.err, "Unable to open the script file.\n" + dir.file("no such folder/loot.nss") +
                                  ": No such file or directory\n");

    CliRun folder = cli(test::quoted(in) + " " + test::quoted(dir.path()));
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(folder.err, "Unable to open the script file.\n" + dir.path() + ": Is a directory\n");

    // The five cases are a missing output path, an unknown style, an option without its value, a
    // third path and an unknown option. Each has to print the usage text.
    for (const std::string& args : {test::quoted(in), test::quoted(in) + " " + test::quoted(out) + " --style gloamreach",
                                   test::quoted(in) + " " + test::quoted(out) + " --debug", test::quoted(in) + " " + test::quoted(out) + " extra",
                                   test::quoted(in) + " " + test::quoted(out) + " --verbose"}) {
        CliRun bad = cli(args);
        EXPECT_EQ(bad.exitCode, 1) << args;
        EXPECT_NE(bad.err.find("Usage: lootforge-cli export IN OUT"), std::string::npos) << args;
    }
    EXPECT_EQ(readFile(out), "");  // never written
}

}  // namespace
}  // namespace lootforge::test
