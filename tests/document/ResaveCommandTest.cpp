// lootforge-cli resave IN OUT, run as a process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRunner.h"
#include "DocumentSamples.h"
#include "TempDir.h"

namespace lootforge::test {
namespace {

// Runs the command-line program as a separate process and checks what it leaves behind: the exit
// code, the text on stderr and the output file. Each test prepares its input in a temporary folder
// of its own, passes quoted paths through this helper and compares the results with the full
// expected text, or with a fragment in the case of the usage message.
CliRun resave(const TempDir& dir, const std::string& arguments) {
    return runCli(LOOTFORGE_CLI_PATH, "resave " + arguments, dir);
}

TEST(ResaveCommand, SavesWhatItLoaded) {
    TempDir dir;
    std::string messy = sampleDocumentXml();
    // The writer's own output with Unix line ends still loads to the same document.
    for (std::size_t at; (at = messy.find("\r\n")) != std::string::npos;) messy.erase(at, 1);
    const std::string in = dir.write("in.xml", messy);
    const std::string out = dir.file("out.xml");
    CliRun r = resave(dir, quoted(in) + " " + quoted(out));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(readFile(out), sampleDocumentXml());
    EXPECT_EQ(r.err, "");
}

TEST(ResaveCommand, LoadErrorGoesToStderr) {
    TempDir dir;
    const std::string in = dir.write("in.xml", "<lootforge-data>\n<Table><Chance/></Table>\n</lootforge-data>\n");
    const std::string out = dir.file("out.xml");
    CliRun r = resave(dir, quoted(in) + " " + quoted(out));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Error parsing data in \"\"" + in +
                         "\"\".\r\n\r\nError: Unknown or unexpected element\r\nLine: 2\r\n"
                         "Column: 7\n");
    // A failed load must end the run before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ResaveCommand, SaveErrorAndUsage) {
    TempDir dir;
    const std::string in = dir.write("in.xml", sampleDocumentXml());
    CliRun r = resave(dir, quoted(in) + " " + quoted(dir.file("missing/out.xml")));
    EXPECT_EQ(r.exitCode, 1);
    // The message, then the file and the system's reason.
    EXPECT_EQ(r.err, "Error opening output file\n" + dir.file("missing/out.xml") + ": No such file or directory\n");
    // One path instead of two counts as wrong usage. Only a fragment is matched, so the rest of
    // the help text may change freely.
    CliRun usage = resave(dir, quoted(in));
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_NE(usage.err.find("resave IN OUT"), std::string::npos);
}

}  // namespace
}  // namespace lootforge::test
