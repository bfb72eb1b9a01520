// Discovery of the installed game through a platform layer that points at
// folders the tests build.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameFileWriter.h"
#include "TempDir.h"
#include "game/GameInstall.h"
#include "platform/GamePlatform.h"

namespace lootforge {
namespace {

using test::TempDir;

// The separator the platform layer joins game paths with.
const std::string kSep(1, static_cast<char>(std::filesystem::path::preferred_separator));

// What the platform layer will report. With the defaults there is no game anywhere and no user
// folder.
struct FakeSettings {
    std::optional<std::string> registry;
    std::vector<std::string> candidates;
    std::optional<std::string> userModules;
};

// The system's file operations, with registry and install folders from the test.
class FakePlatform : public platform::GamePlatform {
public:
    // Holds a reference, not a copy, so a test can change the settings after the install was
    // created and the next lookup sees it. The settings must outlive the platform object.
    explicit FakePlatform(FakeSettings& settings) : settings_(settings) {}
    std::optional<std::string> registryGameFolder() override { return settings_.registry; }
    std::vector<std::string> candidateGameFolders() override { return settings_.candidates; }
    std::optional<std::string> userModulesFolder() override { return settings_.userModules; }

private:
    FakeSettings& settings_;
};

// A classic game folder: chitin.key, one BIF, dialog.tlk.
void writeClassicGame(const TempDir& dir, const std::string& folder) {
    // The key names its BIF with a backslash while the file is written under data/p.bif, so
    // reading the palette back also proves that such paths are resolved on each system.
    dir.write(folder + "/chitin.key", test::buildKeyFile({"data\\p.bif"}, {{"itempalstd", 2030, 0, 0}}));
    dir.write(folder + "/data/p.bif", test::buildBif({"palette"}));
    dir.write(folder + "/dialog.tlk", test::buildTlk({"Text"}));
}

// An Enhanced Edition folder: data/nwn_base.key and lang/en/data/dialog.tlk.
void writeEnhancedGame(const TempDir& dir, const std::string& folder) {
    // The palette and the talk text differ from those of the classic folder, so a test can tell
    // from the content which folder was read.
    dir.write(folder + "/data/nwn_base.key",
              test::buildKeyFile({"data\\base.bif"}, {{"itempalstd", 2030, 0, 0}}));
    dir.write(folder + "/data/base.bif", test::buildBif({"ee palette"}));
    dir.write(folder + "/lang/en/data/dialog.tlk", test::buildTlk({"EE Text"}));
}

class GameInstallTest : public ::testing::Test {
protected:
    // Each call gives an install that has not located anything yet, over the fixture's shared
    // settings. Set what the test needs before calling locate.
    std::unique_ptr<GameInstall> install() {
        return std::make_unique<GameInstall>(std::make_unique<FakePlatform>(settings));
    }
    TempDir dir;
    FakeSettings settings;
};

TEST_F(GameInstallTest, ClassicInstallFromTheRegistryWithModulesAlias) {
    writeClassicGame(dir, "nwn");
    // The Modules key under Game Options is a decoy, since only the Alias section counts. The
    // capitals in MODULES and the CRLF line ends must not matter.
    dir.write("nwn/nwn.ini", "[Game Options]\r\nModules=wrong\r\n[Alias]\r\nMODULES=.\\modules\r\n");
    dir.write("nwn/modules/Chapter1.mod", test::buildErf({}));
    settings.registry = dir.file("nwn");
    auto game = install();
    int busyCalls = 0;
    // Adds 1 for busy and 10 for no longer busy, so the total of 11 means exactly one call of each
    // kind.
    game->setBusyHandler([&busyCalls](bool busy) { busyCalls += busy ? 1 : 10; });
    ASSERT_TRUE(game->locate());
    EXPECT_EQ(busyCalls, 11);
    EXPECT_FALSE(game->isEnhancedEdition());
    EXPECT_EQ(game->gameFolder(), dir.file("nwn") + kSep);
    EXPECT_EQ(game->moduleFolders(), std::vector<std::string>{dir.file("nwn") + kSep + ".\\modules" + kSep});
    EXPECT_EQ(game->talkTable().text(0), "Text");
    EXPECT_EQ(game->moduleNames(), std::vector<std::string>{"Chapter1.mod"});
    std::string path = game->modulePath("Chapter1.mod");
    EXPECT_EQ(path, dir.file("nwn") + kSep + ".\\modules" + kSep + "Chapter1.mod");
    auto block = game->keyArchive().readResource("itempalstd", 2030);
    ASSERT_TRUE(block);
    EXPECT_EQ(std::string(block->begin(), block->end()), "palette");
}

// The location is not normalized: a separator is appended even after one that is already there.
// The key file and talk table must still load through that path. With no nwn.ini and no user
// folder, the list of module folders is empty.
TEST_F(GameInstallTest, LocationEndingInASeparatorGivesADoubledOneThatStillOpens) {
    writeClassicGame(dir, "nwn");
    settings.registry = dir.file("nwn") + "/";
    auto game = install();
    ASSERT_TRUE(game->locate());
    EXPECT_EQ(game->gameFolder(), dir.file("nwn") + "/" + kSep);
    EXPECT_TRUE(game->moduleFolders().empty());
}

TEST_F(GameInstallTest, MissingLocationIsLookedUpAgainButAFailedLoadIsNot) {
    writeClassicGame(dir, "nwn");
    auto game = install();
    // No location is known yet, and this failure must not be remembered, or the registry value set
    // below would go unnoticed.
    EXPECT_FALSE(game->locate());
    EXPECT_TRUE(game->gameFolder().empty());

    // Takes away the talk table alone, so the folder is found and the key file loads but locating
    // still fails. What was loaded up to then stays available.
    std::filesystem::rename(dir.file("nwn/dialog.tlk"), dir.file("nwn/dialog.tlk.away"));
    settings.registry = dir.file("nwn");
    EXPECT_FALSE(game->locate());
    EXPECT_FALSE(game->gameFolder().empty());
    EXPECT_TRUE(game->keyArchive().isLoaded());
    EXPECT_FALSE(game->talkTable().isLoaded());

    std::filesystem::rename(dir.file("nwn/dialog.tlk.away"), dir.file("nwn/dialog.tlk"));
    EXPECT_FALSE(game->locate());  // no second discovery in this run
}

// Pins the order of the sources: registry, then the user's setting, then the candidates in turn. A
// source whose folder has no key file is skipped rather than ending the search. Since "classic"
// and the two Enhanced Edition folders hold different palettes, the content confirms the edition
// and gameFolder the exact folder.
TEST_F(GameInstallTest, WhereTheGameFolderComesFrom) {
    writeClassicGame(dir, "classic");
    writeEnhancedGame(dir, "steam");
    writeEnhancedGame(dir, "setting");
    dir.write("user/modules/Own.mod", test::buildErf({}));
    settings.userModules = dir.file("user/modules");
    struct Case {
        const char* what;
        std::optional<std::string> registry;
        std::string setting;
        std::vector<std::string> candidates;
        std::string folder;  // empty: not located
        // Null when nothing should be located; the loop uses this as the expected result of
        // locate.
        const char* palette;
    };
    // This folder is never created, so it stands for a location that has gone away.
    const std::string none = dir.file("none");
    const Case cases[] = {
        {"the registry comes first", dir.file("classic"), dir.file("setting"), {dir.file("steam")},
         dir.file("classic"), "palette"},
        {"then the setting", std::nullopt, dir.file("setting"), {dir.file("steam")}, dir.file("setting"),
         "ee palette"},
        {"a setting without a key file is passed over", std::nullopt, none, {none, dir.file("steam")},
         dir.file("steam"), "ee palette"},
        {"the first candidate with a key file", std::nullopt, "", {none, dir.file("steam"), dir.file("classic")},
         dir.file("steam"), "ee palette"},
        {"nothing found", std::nullopt, none, {none}, "", nullptr},
    };
    for (const Case& c : cases) {
        settings.registry = c.registry;
        settings.candidates = c.candidates;
        // A new install for each case, because one that has located or failed to load a game would
        // carry that state into the next. The setting has to be given before locate.
        auto game = install();
        game->setGameFolderSetting(c.setting);
        EXPECT_EQ(game->locate(), c.palette != nullptr) << c.what;
        EXPECT_EQ(game->gameFolder(), c.folder.empty() ? "" : c.folder + kSep) << c.what;
        // Without a game there is no archive to read from.
        if (!c.palette) continue;
        auto block = game->keyArchive().readResource("itempalstd", 2030);
        ASSERT_TRUE(block) << c.what;
        EXPECT_EQ(std::string(block->begin(), block->end()), c.palette) << c.what;
    }
}

// Shared.mod lies in both folders: it must be listed once, and its path must lead to the copy in
// the game's folder. A module only the user has resolves to the user's folder.
TEST_F(GameInstallTest, EnhancedEditionListsTheUsersModulesToo) {
    writeEnhancedGame(dir, "ee");
    dir.write("ee/nwn.ini", "[Alias]\nModules = modules\n");
    dir.write("ee/modules/Shared.mod", "game copy");
    dir.write("ee/modules/Prelude.mod", "");
    dir.write("user/modules/Shared.mod", "user copy");
    dir.write("user/modules/Mine.mod", "");
    settings.userModules = dir.file("user/modules");
    auto game = install();
    game->setGameFolderSetting(dir.file("ee"));
    ASSERT_TRUE(game->locate());
    EXPECT_TRUE(game->isEnhancedEdition());
    EXPECT_EQ(game->talkTable().text(0), "EE Text");
    EXPECT_EQ(game->moduleNames(), (std::vector<std::string>{"Mine.mod", "Prelude.mod", "Shared.mod"}));
    EXPECT_EQ(test::readFile(game->modulePath("Shared.mod")), "game copy");
    EXPECT_EQ(game->modulePath("Mine.mod"), dir.file("user/modules") + kSep + "Mine.mod");
    // A name found in neither folder still gets a path, in the game's own modules folder, so an
    // empty result cannot serve as a test for existence.
    EXPECT_EQ(game->modulePath("Gone.mod"), dir.file("ee") + kSep + "modules" + kSep + "Gone.mod");
}

TEST_F(GameInstallTest, ModuleNamesAreSortedByByteValue) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows file names ignore case: A.mod and a.mod are one file";
#endif
    writeClassicGame(dir, "nwn");
    dir.write("nwn/nwn.ini", "[Alias]\nModules=mods\n");
    // Capitals come before small letters in byte order, so Zeta.mod precedes a.mod. The extension
    // matches in any case, which keeps C.MOD, while notes.txt and x.mod.bak are left out.
    for (const char* name : {"b.mod", "A.mod", "a.mod", "Zeta.mod", "C.MOD", "notes.txt", "x.mod.bak"})
        dir.write(std::string("nwn/mods/") + name, "");
    settings.registry = dir.file("nwn");
    auto game = install();
    ASSERT_TRUE(game->locate());
    EXPECT_EQ(game->moduleNames(),
              (std::vector<std::string>{"A.mod", "C.MOD", "Zeta.mod", "a.mod", "b.mod"}));
    // Computed afresh on every call.
    dir.write("nwn/mods/B.mod", "");
    // B.mod sorts directly after A.mod, hence position 1.
    EXPECT_EQ(game->moduleNames().at(1), "B.mod");
}

TEST_F(GameInstallTest, WithoutAliasTheCurrentFolderIsListed) {
    writeClassicGame(dir, "nwn");
    // Has the Alias section but no Modules key, so the fallback is tested apart from a missing
    // file or section.
    dir.write("nwn/nwn.ini", "[Alias]\nOverride=override\n");
    dir.write("cwd/Here.mod", "here");
    settings.registry = dir.file("nwn");
    auto game = install();
    ASSERT_TRUE(game->locate());
    const auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process. The names, the path and the content are all
    // fetched before it is restored, because the path is the bare file name and opens only from
    // here. The checks come afterwards, so a failure cannot leave later tests in the wrong folder.
    std::filesystem::current_path(dir.file("cwd"));
    auto names = game->moduleNames();
    std::string path = game->modulePath("Here.mod");
    std::string content = test::readFile(path);
    std::filesystem::current_path(previous);
    EXPECT_EQ(names, std::vector<std::string>{"Here.mod"});
    EXPECT_EQ(path, "Here.mod");
    EXPECT_EQ(content, "here");
}

TEST(GamePlatformIni, ReadsLikePrivateProfileStrings) {
    TempDir dir;
    struct Case {
        const char* ini;
        const char* value;
    };
    // In turn: a plain value; section and key in other case with blanks trimmed; surrounding
    // quotes removed; a key that sits only in another section; a commented-out line passed over; a
    // key before any section; and an empty file. A value that is not found reads as empty text.
    const Case cases[] = {
        {"[Alias]\nModules=.\\modules\n", ".\\modules"},
        {"[alias]\r\n  modules  =  mods  \r\n", "mods"},
        {"[Alias]\nModules=\"quoted path\"\n", "quoted path"},
        {"[Other]\nModules=no\n[Alias]\nHak=hak\n", ""},
        {"; comment\n[Alias]\n;Modules=commented\nModules=last\n", "last"},
        {"Modules=outside\n", ""},
        {"", ""},
    };
    auto platform = platform::makeSystemGamePlatform();
    // Each case rewrites the same nwn.ini, so a value remembered from an earlier read would show
    // up as a failure.
    for (const Case& c : cases)
        EXPECT_EQ(platform->iniValue(dir.write("nwn.ini", c.ini), "Alias", "Modules"), c.value) << c.ini;
    EXPECT_EQ(platform->iniValue(dir.file("missing.ini"), "Alias", "Modules"), "");
    // An overlong value is cut to its first 259 characters, not rejected.
    std::string longValue(300, 'm');
    EXPECT_EQ(platform->iniValue(dir.write("nwn.ini", "[Alias]\nModules=" + longValue + "\n"), "Alias",
                                 "Modules"),
              std::string(259, 'm'));
}

}  // namespace
}  // namespace lootforge
