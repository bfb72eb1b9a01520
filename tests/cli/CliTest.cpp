// lootforge-cli check, tree and resave, run as a user runs them.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "CliRunner.h"
#include "TempDir.h"

namespace lootforge::test {
namespace {

// Starts the program and compares its exit code, stdout and stderr, often byte for byte.
// References and literal entries become the body of table(), doc() wraps the joined tables, and
// the text is written into a temporary folder that each test makes for itself. cli() is the plain
// way to start a command; tests that need a redirection, a time limit or a memory limit build the
// shell line themselves with runShell. Exit code 0 stands for success, 1 for a command that could
// not be carried out and 2 for a document in which check finds problems.
CliRun cli(const TempDir& dir, const std::string& args) { return runCli(LOOTFORGE_CLI, args, dir); }

// A number of 0 or less leaves the Number element out. Command is not written either, and such a
// table loads as Pick One Of; a body may begin with its own Command, as the tree test does with 4.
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
    // nw_low is global but has neither a number nor entries, and that is no problem. The three
    // entries are the reference, the gold and the item; the fourth table is the profile table
    // added on loading.
    std::string file = dir.write(
        "clean.xml", doc(table("chest", 0, true, 100, ref("gems") + "<Gold><Chance>2</Chance></Gold>") +
                         table("gems", 0, false, 0, "<Item><Chance>1</Chance><Name>nw_it_gem001</Name></Item>") +
                         table("nw_low", 0, true, 0, "")));
    CliRun r = cli(dir, "check " + test::quoted(file));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "tables: 4 (3 treasure, 0 encounter, 0 placeable, 1 profile)\n"
              "entries: 3\n"
              "references: 1 (0 dangling)\n"
              "0 problems\n");
}

TEST(CliTest, CheckListsWhatTheEditorWouldRefuse) {
    TempDir dir;
    // One document holds all the mistakes: a and b refer to each other, a and the first c share
    // number 150, the two c tables differ in type but not in name, and 50 is below the lowest
    // number. The reference from e fails although a table a exists, because a is a treasure table
    // and e an encounter table.
    std::string file = dir.write(
        "bad.xml",
        doc(table("a", 0, true, 150, ref("b") + ref("missing") + "<Item><Chance>1</Chance><Name>bad name</Name></Item>") +
            table("b", 0, false, 0, ref("a")) + table("c", 1, true, 150, "") + table("c", 2, true, 50, "") +
            table("e", 1, false, 0, ref("a"))));
    CliRun r = cli(dir, "check " + test::quoted(file));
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
    // Each text is looked for on its own, so the order and any further lines are left open. Texts
    // without a line end match only the start of a message.
    for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
}

TEST(CliTest, LoadErrorsGoToStderr) {
    TempDir dir;
    std::string file = dir.write("broken.xml", "<lootforge-data><Table>");
    for (const char* command : {"check", "tree"}) {
        CliRun r = cli(dir, std::string(command) + " " + test::quoted(file));
        EXPECT_EQ(r.exitCode, 1) << command;
        // rfind with position 0 tries the start of the text alone, so this asks for a prefix. The
        // words after the last colon are left open.
        EXPECT_EQ(r.err.rfind("Error parsing data in \"\"" + file + "\"\".\r\n\r\nError: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    CliRun r = cli(dir, "resave " + test::quoted(file) + " " + test::quoted(dir.file("out.xml")));
    EXPECT_EQ(r.exitCode, 1);
}

#if !defined(_WIN32)  // named pipes and POSIX file modes
// A pipe, a folder or a device is refused at once with the open-failure
// message and the reason; a pipe nobody writes to never blocks the command.
TEST(CliTest, OnlyRegularFilesAreLoaded) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> targets[] = {
        {fifo, "not a regular file"}, {dir.path(), "Is a directory"}, {"/dev/zero", "not a regular file"}};
    for (const auto& [path, reason] : targets) {
        for (const char* command : {"check", "tree", "odds"}) {
            // odds needs a table name after the file, and it is the one command in this list that
            // starts with o.
            const std::string args = std::string(command) + " " + quoted(path) + (command[0] == 'o' ? " T" : "");
            // Opening a pipe for reading waits for a writer, and reading /dev/zero has no end.
            // timeout would stop such a run after 20 seconds with exit code 124, which fails the
            // test instead of hanging it.
            CliRun r = runShell("timeout 20 " + quoted(LOOTFORGE_CLI) + " " + args, dir);
            EXPECT_EQ(r.exitCode, 1) << args;
            EXPECT_EQ(r.err, "Unable to open the specified file.\n" + path + ": " + reason + "\n") << args;
            EXPECT_EQ(r.out, "") << args;
        }
    }
}
#endif

// Tables are sorted by name within their type. shared appears only below zeta, which refers to it;
// alpha is not global either, but nothing refers to it, so it stands at the top. The reference
// from shared back to zeta gets a line but is not expanded again, which ends the cycle. Under
// Command 4 a Chance is shown as a level range: 2 prints as Level Range 2. Gold without dice or
// multiplier prints as 1d6 and 1.000000.
TEST(CliTest, TreeShowsEveryItemExpanded) {
    TempDir dir;
    std::string file = dir.write(
        "tree.xml",
        doc(table("zeta", 0, true, 100,
                  "<Command>4</Command>" + ref("shared", 2) + "<None><Chance>5</Chance></None>") +
            table("shared", 0, false, 0, "<Gold><Chance>3</Chance></Gold>" + ref("zeta", 1)) +
            table("alpha", 0, false, 0, "") + table("spawns", 1, true, 101, "")));
    CliRun r = cli(dir, "tree " + test::quoted(file));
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

// The input differs from the written form: TableType stands before Global, and Command and the
// profile table are absent. The output has its own order of elements, Command filled in as 1, and
// a Profiles table without a Number element.
TEST(CliTest, ResaveWritesTheEditorsBytes) {
    TempDir dir;
    std::string in = dir.write("in.xml", doc(table("t", 0, true, 100, "")));
    std::string out = dir.file("out.xml");
    CliRun r = cli(dir, "resave " + test::quoted(in) + " " + test::quoted(out));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(out),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>\r\n <Table>\r\n"
              "  <Name>t</Name>\r\n  <Command>1</Command>\r\n  <Global>1</Global>\r\n"
              "  <TableType>0</TableType>\r\n  <Number>100</Number>\r\n </Table>\r\n"
              " <Table>\r\n  <Name>Profiles</Name>\r\n  <Command>1</Command>\r\n  <Global>1</Global>\r\n"
              "  <TableType>3</TableType>\r\n </Table>\r\n</lootforge-data>\r\n");
}

TEST(CliTest, OutputThatCannotBeWrittenIsAFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    const std::string file = dir.write("t.xml", doc(table("t", 0, true, 100, "")));
    for (const std::string& args : {"check " + test::quoted(file), "tree " + test::quoted(file), std::string("--help")}) {
        // /dev/full can be opened, but writes to it fail for lack of space. Only stdout goes
        // there, so the message on stderr can still be caught. Short output may wait in a buffer,
        // so the failure can show as late as the last flush.
        CliRun r = runShell(test::quoted(LOOTFORGE_CLI) + " " + args + " >/dev/full", dir);
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_EQ(r.err, "lootforge-cli: the output could not be written: No space left on device\n") << args;
    }
}

TEST(CliTest, ControlCharactersOfNamesAreEscaped) {
    TempDir dir;
    // Line ends, a tab and U+009B (a control sequence introducer) in names.
    const std::string file =
        dir.write("names.xml", doc(table("two&#10;lines", 0, true, 100, "") + table("csi&#155;2J&#9;&#13;", 0, false, 0, "")));
    CliRun tree = cli(dir, "tree " + test::quoted(file));
    EXPECT_EQ(tree.exitCode, 0) << tree.err;
    // U+009B is the two bytes C2 9B in UTF-8, and each gets its own escape; tab, carriage return
    // and line feed get their short forms. An escaped line end keeps each table on one line.
    EXPECT_EQ(tree.out,
              "Treasure Tables\n"
              "  csi\\xc2\\x9b2J\\t\\r - Pick One Of\n"
              "  two\\nlines - Pick One Of\n"
              "Encounter Tables\nPlaceable Tables\nProfile Tables\n  Profiles\n");
    CliRun check = cli(dir, "check " + test::quoted(file));
    EXPECT_NE(check.out.find("problem: table \"two\\nlines\" (Treasure): Invalid table name."), std::string::npos)
        << check.out;

#if !defined(_WIN32)  // Windows allows no control characters in file names
    // A file name in a message; the message's own line ends stay.
    const std::string broken = dir.write("esc\x1b]0;owned\x07.xml", "<lootforge-data>");
    CliRun load = cli(dir, "tree " + test::quoted(broken));
    EXPECT_EQ(load.exitCode, 1);
    // The doubled backslash makes the expected name hold the visible text \x1b where the file name
    // holds that single byte.
    EXPECT_EQ(load.err.rfind("Error parsing data in \"\"" + dir.file("esc\\x1b]0;owned\\x07.xml") + "\"\".\r\n\r\nError: ", 0),
              0u)
        << load.err;
#endif
}

TEST(CliTest, OutOfMemoryIsReportedAndKeepsTheOldFiles) {
#if defined(_WIN32)
    GTEST_SKIP() << "the address-space limit is set with a POSIX shell's ulimit";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // Clang tells of the sanitizer through __has_feature, GCC through the macro above. The call
    // sits in an inner #if because a preprocessor without __has_feature could not parse it, even
    // after a defined test on the same line.
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
#endif
    TempDir dir;
    // About 18 MB of document: the model and the script each need about as
    // much, more than the limit of 30 MB of address space leaves.
    std::string entries;
    const std::string item = "<Item><Chance>1</Chance><Name>" + std::string(400, 'n') + "</Name></Item>";
    // An item is 444 characters long, 30 before the name, 400 in it and 14 after it, so 40000 of
    // them make 17.76 million.
    for (int i = 0; i < 40000; ++i) entries += item;
    const std::string in = dir.write("big.xml", doc(table("big", 0, true, 100, entries)));
    const std::string script = dir.write("big.nss", "old script");
    const std::string saved = dir.write("saved.xml", "old document");
    // Both outputs exist beforehand with known text, so a command that empties its target before
    // it has the whole result would be caught.
    for (const std::string& args : {"export " + test::quoted(in) + " " + test::quoted(script), "resave " + test::quoted(in) + " " + test::quoted(saved)}) {
        // ulimit -v counts in KiB and holds for this shell and the program it starts, not for the
        // test itself.
        CliRun r = runShell("ulimit -v 30000; " + test::quoted(LOOTFORGE_CLI) + " " + args, dir);
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_EQ(r.err, "Not enough memory to complete the operation.\n") << args;
    }
    EXPECT_EQ(readFile(script), "old script");
    EXPECT_EQ(readFile(saved), "old document");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    // A temporary or partly written file left behind by a failed run would raise the count.
    EXPECT_EQ(files, 5u);  // the three files and the caught output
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

TEST(CliTest, ArgumentErrorsNameTheProblemAndShowTheUsage) {
    TempDir dir;
    // The input is a valid document, so the cases that name it fail for their arguments alone.
    const std::string in = dir.write("t.xml", doc(table("t", 0, true, 100, "")));
    const std::string out = dir.file("out.nss");
    struct Case {
        std::string args;
        std::string message;  // the first line on stderr
        std::string usage;    // a part of the usage shown after it
    };
    const Case cases[] = {
        {"frobnicate", "lootforge-cli: unknown command 'frobnicate'", "Usage: lootforge-cli COMMAND"},
        {"--verbose", "lootforge-cli: unknown command '--verbose'", "Usage: lootforge-cli COMMAND"},
        {"check " + test::quoted(in) + " --verbose", "lootforge-cli check: The following argument was not expected: --verbose",
         "Usage: lootforge-cli check FILE"},
        {"tree", "lootforge-cli tree: FILE is required", "Usage: lootforge-cli tree FILE"},
        {"resave " + test::quoted(in), "lootforge-cli resave: OUT is required", "Usage: lootforge-cli resave IN OUT"},
        {"export " + test::quoted(in) + " " + test::quoted(out) + " --debug", "lootforge-cli export: --debug: 1 required TEXT:{log,silent,speak} missing",
         "Usage: lootforge-cli export IN OUT"},
        {"export " + test::quoted(in) + " " + test::quoted(out) + " --style gloamreach",
         "lootforge-cli export: --style: gloamreach not in {replacement,respawn}",
         "Usage: lootforge-cli export IN OUT"},
        // Only the names: the numbers behind the styles are no values of the option.
        {"export " + test::quoted(in) + " " + test::quoted(out) + " --style 1",
         "lootforge-cli export: --style: 1 not in {replacement,respawn}", "Usage: lootforge-cli export IN OUT"},
        {"palette --kind items --module m.mod --game g",
         "lootforge-cli palette: Exactly 1 option from [--game,--key,--module] is required and 2 were given",
         "Usage: lootforge-cli palette"},
        // A control sequence in an argument reaches the terminal escaped.
        {"export " + test::quoted(in) + " " + test::quoted(out) + " --style \"$(printf '\\033[2J')\"",
         "lootforge-cli export: --style: \\x1b[2J not in {replacement,respawn}", "Usage: lootforge-cli export IN OUT"},
    };
    for (const Case& c : cases) {
#if defined(_WIN32)
        if (c.args.find("$(") != std::string::npos) continue;  // needs a POSIX shell
#endif
        CliRun r = cli(dir, c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        // Only the first line has to match exactly. Without a line end find gives npos, and substr
        // then takes the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message) << c.args;
        EXPECT_NE(r.err.find(c.usage), std::string::npos) << c.args << "\n" << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CliTest, HelpGoesToStdout) {
    TempDir dir;
    for (const char* args : {"help", "-h", "check --help", "export --help", "palette -h"}) {
        CliRun r = cli(dir, args);
        EXPECT_EQ(r.exitCode, 0) << args;
        EXPECT_EQ(r.err, "") << args;
        EXPECT_NE(r.out.find("Usage: lootforge-cli"), std::string::npos) << args;
    }
    // Every command shows its own usage and options, whatever else is given.
    const std::pair<const char*, const char*> commands[] = {
        {"check", "FILE"},           {"resave", "OUT"},        {"tree", "FILE"},
        {"export", "--style"},       {"palette", "--kind"},    {"odds", "--format"},
    };
    for (const auto& [command, option] : commands) {
        for (const char* flag : {"--help", "-h"}) {
            const std::string args = std::string(command) + " " + flag;
            CliRun r = cli(dir, args);
            EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.err;
            EXPECT_EQ(r.err, "") << args;
            EXPECT_NE(r.out.find("Usage: lootforge-cli " + std::string(command)), std::string::npos) << args;
            EXPECT_NE(r.out.find(option), std::string::npos) << args << "\n" << r.out;
        }
    }
    // missing.xml is never written, yet --help wins: the usage is shown with success instead of a
    // message about the file.
    EXPECT_EQ(cli(dir, "odds missing.xml T --hd 3 --help").exitCode, 0);
    EXPECT_NE(cli(dir, "help").out.find("palette --kind items|creatures|placeables SOURCE"), std::string::npos);
    EXPECT_NE(cli(dir, "export --help").out.find("--debug"), std::string::npos);
}

TEST(CliTest, VersionIsTheProjectVersion) {
    TempDir dir;
    CliRun r = cli(dir, "--version");
    EXPECT_EQ(r.exitCode, 0);
    // The version comes in as a macro, so this expectation follows it when it changes.
    EXPECT_EQ(r.out, std::string("lootforge-cli ") + LOOTFORGE_PROJECT_VERSION + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(cli(dir, "--help").out.find("--version"), std::string::npos);
}

}  // namespace
}  // namespace lootforge::test
