// lootforge-cli resave IN OUT, run as a process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DocumentSamples.h"
#include "TempDir.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace lootforge::test {
namespace {

// Runs the command line with stderr going to `errors`; returns the exit code.
int run(const std::string& arguments, const std::string& errors) {
    const std::string command = "\"" LOOTFORGE_CLI_PATH "\" " + arguments + " 2>\"" + errors + "\"";
    const int status = std::system(command.c_str());
#if defined(_WIN32)
    return status;
#else
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

TEST(ResaveCommand, SavesWhatItLoaded) {
    TempDir dir;
    std::string messy = sampleDocumentXml();
    // The writer's own output with Unix line ends still loads to the same document.
    for (std::size_t at; (at = messy.find("\r\n")) != std::string::npos;) messy.erase(at, 1);
    const std::string in = dir.write("in.xml", messy);
    const std::string out = dir.file("out.xml");
    EXPECT_EQ(run("resave " + quoted(in) + " " + quoted(out), dir.file("err.txt")), 0);
    EXPECT_EQ(readFile(out), sampleDocumentXml());
    EXPECT_EQ(readFile(dir.file("err.txt")), "");
}

TEST(ResaveCommand, LoadErrorGoesToStderr) {
    TempDir dir;
    const std::string in = dir.write("in.xml", "<lootforge-data>\n<Table><Chance/></Table>\n</lootforge-data>\n");
    const std::string out = dir.file("out.xml");
    EXPECT_EQ(run("resave " + quoted(in) + " " + quoted(out), dir.file("err.txt")), 1);
    EXPECT_EQ(readFile(dir.file("err.txt")), "Error parsing data in \"\"" + in +
                                                 "\"\".\r\n\r\nError: Unknown or unexpected element\r\nLine: 2\r\n"
                                                 "Column: 7\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ResaveCommand, SaveErrorAndUsage) {
    TempDir dir;
    const std::string in = dir.write("in.xml", sampleDocumentXml());
    EXPECT_EQ(run("resave " + quoted(in) + " " + quoted(dir.file("missing/out.xml")), dir.file("err.txt")), 1);
    EXPECT_EQ(readFile(dir.file("err.txt")), "Error opening output file\n");
    EXPECT_EQ(run("resave " + quoted(in), dir.file("usage.txt")), 1);
    EXPECT_NE(readFile(dir.file("usage.txt")).find("resave IN OUT"), std::string::npos);
}

}  // namespace
}  // namespace lootforge::test
