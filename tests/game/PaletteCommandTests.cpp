// lootforge-cli palette, called in process with its output captured.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameFileWriter.h"
#include "TempDir.h"
#include "cli/Commands.h"

namespace lootforge {
namespace {

using test::TempDir;

// Runs the palette command in this process and checks its exit code and both output streams. A
// fixture first writes a small game folder and a module into a temporary directory; a helper then
// makes the call and returns the code and the captured texts together. Three tests loop over
// tables of argument lists, one for success and two for failure. Success must leave standard error
// empty, failure standard output.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// Takes the arguments by value because argv needs writable characters that live through the call.
// The command gets neither a program name nor a closing null pointer: argv[0] is already the first
// option, and an empty list gives a count of zero.
Result runPalette(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = cli::runPalette(static_cast<int>(argv.size()), argv.data());
    // Text still in the stdio buffers has to reach the redirected streams before the captures are
    // read.
    std::fflush(stdout);
    std::fflush(stderr);
    // Reading a capture also ends it and restores the stream, so the next call can start new ones.
    Result r{code, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
    return r;
}

// Weapons (STRREF 0) > Swords (NAME) > Long Sword [nw_wswls001] (STRREF 1),
// and Sword [gold] [gold_sword] (NAME with brackets).
std::string itemPalette() {
    test::GffWriter g;
    auto weapons = g.addStruct(), swords = g.addStruct(), longSword = g.addStruct(),
         gold = g.addStruct();
    // Index 0 is the top-level struct, which exists before the first addStruct; the indices
    // returned above are what lists and fields refer to.
    g.addList(0, {weapons}, "MAIN");
    g.addStrRef(weapons, 0);
    g.addList(weapons, {swords});
    g.addName(swords, "Swords");
    g.addList(swords, {longSword, gold});
    g.addStrRef(longSword, 1);
    g.addResRef(longSword, "nw_wswls001");
    g.addName(gold, "Sword [gold]");
    g.addResRef(gold, "gold_sword");
    return g.build();
}

std::string creaturePalette() {
    test::GffWriter g;
    // No MAIN list is written here, yet Beasts is still printed as a root, because roots are found
    // by their LIST field.
    auto beasts = g.addStruct(), wolf = g.addStruct();
    g.addStrRef(beasts, 2);
    g.addList(beasts, {wolf});
    g.addName(wolf, "Wolf");
    g.addResRef(wolf, "nw_wolf");
    return g.build();
}

class PaletteCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last two numbers of an entry pick the archive and the resource in it: creaturepalstd
        // is resource 1 of archive 0, the bytes "damaged". Creatures therefore fail to load from
        // the game folder but not from custom.mod. Placeables have no entry at all.
        dir.write("game/chitin.key",
                  test::buildKeyFile({"data\\templates.bif"},
                                     {{"itempalstd", 2030, 0, 0}, {"creaturepalstd", 2030, 0, 1}}));
        dir.write("game/data/templates.bif", test::buildBif({itemPalette(), "damaged"}));
        // The position in this list is the STRREF, so a new order would rename nodes: 0 is
        // Weapons, 1 Long Sword, 2 Beasts.
        dir.write("game/dialog.tlk", test::buildTlk({"Weapons", "Long Sword", "Beasts"}));
        dir.write("custom.mod", test::buildErf({{"creaturepalcus", 2030, creaturePalette(), 0}}));
    }
    TempDir dir;
};

const char kItemTree[] =
    "Weapons\n"
    "  Swords\n"
    "    Long Sword [nw_wswls001]\n"
    "    Sword [gold] [gold_sword]\n";

TEST_F(PaletteCommandTest, PrintsTheTreeFromEachKindOfSource) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string out;
    };
    // A selection adds one line after the full tree; a resref that is not found changes neither
    // output nor exit code. In the last row STRREF 2 has no table to look in, so the category
    // becomes an empty line while its child keeps its indent.
    const Case cases[] = {
        {"game folder", {"--kind", "items", "--game", dir.file("game")}, kItemTree},
        {"key and talk table",
         {"--kind", "items", "--key", dir.file("game/chitin.key"), "--tlk", dir.file("game/dialog.tlk")},
         kItemTree},
        {"selection, case-insensitive",
         {"--kind", "items", "--game", dir.file("game"), "--select", "GOLD_SWORD"},
         std::string(kItemTree) + "selected: Sword [gold] [gold_sword]\n"},
        {"selection not in the palette",
         {"--select", "nothing", "--kind", "items", "--game", dir.file("game")}, kItemTree},
        {"module with talk table",
         {"--kind", "creatures", "--module", dir.file("custom.mod"), "--tlk", dir.file("game/dialog.tlk")},
         "Beasts\n  Wolf [nw_wolf]\n"},
        {"module without talk table", {"--kind", "creatures", "--module", dir.file("custom.mod")},
         "\n  Wolf [nw_wolf]\n"},
    };
    for (const Case& c : cases) {
        Result r = runPalette(c.args);
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
}

TEST_F(PaletteCommandTest, GameTextsArePrintedAsUtf8WithControlsEscaped) {
    // A crafted talk table: a sequence that would clear the screen, a line
    // end, bytes Windows-1252 leaves undefined, and names as the game
    // writes them: 0x92 is the right single quotation mark, 0xE9 an e acute,
    // 0x9B a single right-pointing angle quotation mark.
    dir.write("game/dialog.tlk", test::buildTlk({"Weapons\x1b[2J\x81\x8d\x8f\x90\x9d\x7f",
                                                 "Greater Archer\x92s Belt\x9b", "Beasts"}));
    test::GffWriter g;
    auto weapons = g.addStruct(), cape = g.addStruct(), belt = g.addStruct();
    g.addList(0, {weapons}, "MAIN");
    g.addStrRef(weapons, 0);
    g.addList(weapons, {cape, belt});
    g.addName(cape, "Cape de l'\xE9p\xE9iste\nnew line");
    g.addResRef(cape, "x2_cape");
    g.addStrRef(belt, 1);
    g.addResRef(belt, "x2_belt");
    dir.write("game/data/templates.bif", test::buildBif({g.build(), "damaged"}));
    Result r = runPalette({"--kind", "items", "--game", dir.file("game"), "--select", "x2_belt"});
    EXPECT_EQ(r.code, 0) << r.err;
    // A doubled backslash here is one printed backslash: byte 0x1B comes out as the four
    // characters \x1b, and the line end inside a name as \n, so each node stays on one line.
    EXPECT_EQ(r.out,
              "Weapons\\x1b[2J\\x81\\x8d\\x8f\\x90\\x9d\\x7f\n"
              "  Cape de l'\u00e9p\u00e9iste\\nnew line [x2_cape]\n"
              "  Greater Archer\u2019s Belt\u203a [x2_belt]\n"
              "selected: Greater Archer\u2019s Belt\u203a [x2_belt]\n");
}

TEST_F(PaletteCommandTest, FailsWithTheBrowseMessages) {
#if defined(_WIN32)
    const std::string notFound =
        "Unable to locate NWN.\n\nThe registery key HKLM\\Software\\Bioware\\NWN\\Neverwinter\\Location "
        "must be set to the location of the game.\n";
#else
    // No registry outside Windows: the folder searched and the files looked for.
    const std::string notFound = "Unable to locate NWN.\n\nNo readable game was found in:\n" +
                                 dir.file("custom.mod") +
                                 "\n\nThe game needs a key file (chitin.key or data/nwn_base.key) and a talk table "
                                 "(dialog.tlk or lang/en/data/dialog.tlk).\n";
#endif
    const std::string loadFailed = "Unable to load the palette file.\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    };
    // Only the first row reports the place searched. A talk table that is named must load,
    // although a module can do without one.
    const Case cases[] = {
        {"no game in the folder", {"--kind", "items", "--game", dir.file("custom.mod")}, notFound},
        {"damaged palette", {"--kind", "creatures", "--game", dir.file("game")}, loadFailed},
        {"palette missing", {"--kind", "placeables", "--game", dir.file("game")}, loadFailed},
        {"module lacks the palette", {"--kind", "items", "--module", dir.file("custom.mod")}, loadFailed},
        {"module missing", {"--kind", "items", "--module", dir.file("none.mod")}, loadFailed},
        {"key file missing",
         {"--kind", "items", "--key", dir.file("none.key"), "--tlk", dir.file("game/dialog.tlk")},
         loadFailed},
        {"talk table missing",
         {"--kind", "items", "--key", dir.file("game/chitin.key"), "--tlk", dir.file("none.tlk")},
         loadFailed},
    };
    for (const Case& c : cases) {
        Result r = runPalette(c.args);
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

TEST_F(PaletteCommandTest, RefusesIncompleteArguments) {
    // In order: nothing at all, no source, an unknown kind, no kind, two sources, a key file
    // without its talk table, an option without its value, and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--kind", "items"},
        {"--kind", "weapons", "--game", dir.file("game")},
        {"--game", dir.file("game")},
        {"--kind", "items", "--game", dir.file("game"), "--module", dir.file("custom.mod")},
        {"--kind", "items", "--key", dir.file("game/chitin.key")},
        {"--kind", "items", "--game"},
        {"--kind", "items", "--game", dir.file("game"), "--verbose", "1"},
    };
    for (const auto& args : cases) {
        Result r = runPalette(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage: lootforge-cli palette"), std::string::npos);
    }
}

}  // namespace
}  // namespace lootforge
