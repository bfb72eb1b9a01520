// The core's Windows-only code run for real (under Wine on Linux): the
// registry lookup of the classic game, paths with drive letters, backslashes
// and names in another case, and files written with CR LF byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "GameFileWriter.h"
#include "TempDir.h"
#include "game/GameInstall.h"
#include "game/KeyArchive.h"
#include "platform/FileSystem.h"
#include "platform/GamePlatform.h"

namespace lootforge {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return text;
}

std::string withSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// tools/windows-check writes the classic game's Location value into the
// registry's 32-bit view, as the game's 32-bit installer does, and names it
// here.
const char* registryGameFolder() { return std::getenv("LOOTFORGE_REGISTRY_GAME_FOLDER"); }

TEST(WindowsRegistry, ReadsTheClassicGameLocation) {
    const char* expected = registryGameFolder();
    if (!expected) GTEST_SKIP() << "LOOTFORGE_REGISTRY_GAME_FOLDER names no value written to the registry";
    EXPECT_EQ(platform::makeSystemGamePlatform()->registryGameFolder(), std::optional<std::string>(expected));
}

// Discovery with the system's platform layer takes the registry's folder and
// reads the game from it, whose files are named in upper and mixed case.
TEST(WindowsRegistry, DiscoveryLoadsTheGameFromTheRegistryFolder) {
    const char* location = registryGameFolder();
    if (!location) GTEST_SKIP() << "LOOTFORGE_REGISTRY_GAME_FOLDER names no value written to the registry";
    const fs::path folder(location);
    ASSERT_TRUE(folder.has_root_name()) << location << " has no drive letter";
    fs::remove_all(folder);
    fs::create_directories(folder / "Data");
    auto write = [&](const char* name, const std::string& bytes) {
        TempDir scratch;
        fs::copy_file(scratch.write("file", bytes), folder / name);
    };
    write("CHITIN.KEY", test::buildKeyFile({"data\\palette.bif"}, {{"itempalstd", 2030, 0, 0}}));
    write("Data\\Palette.BIF", test::buildBif({"palette bytes"}));
    write("Dialog.TLK", test::buildTlk({"Text"}));

    GameInstall install;
    EXPECT_TRUE(install.locate());
    EXPECT_EQ(install.gameFolder(), std::string(location) + "\\");
    EXPECT_TRUE(install.isReady());
    auto resource = install.keyArchive().readResource("itempalstd", 2030);
    ASSERT_TRUE(resource.has_value());
    EXPECT_EQ(std::string(resource->begin(), resource->end()), "palette bytes");
    std::error_code ec;
    fs::remove_all(folder, ec);
}

class WindowsPaths : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(WindowsPaths, TheTemporaryFolderHasADriveAndBackslashes) {
    ASSERT_GE(dir.path().size(), 3u);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(dir.path()[0])));
    EXPECT_EQ(dir.path().substr(1, 2), ":\\");
}

// One file under every spelling Windows accepts for it.
TEST_F(WindowsPaths, OneFileUnderEverySpelling) {
    const std::string file = dir.write("Tables.xml", "<x/>");
    const std::vector<std::string> spellings = {
        file,
        upper(file),
        withSlashes(file),
        withSlashes(upper(file)),
        dir.path() + "\\.\\tables.XML",
        dir.path() + "\\sub\\..\\TABLES.xml",
    };
    fs::create_directories(dir.file("sub"));
    for (const std::string& name : spellings) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(platform::sameFile(file, name));
        EXPECT_EQ(platform::readWholeFile(name), std::optional<std::string>("<x/>"));
        EXPECT_EQ(platform::fileSize(name), std::optional<std::uint64_t>(4));
    }
    EXPECT_FALSE(platform::sameFile(file, dir.write("other.xml", "<x/>")));
}

TEST_F(WindowsPaths, WritingReplacesTheFileUnderAnotherSpelling) {
    const std::string file = dir.write("Tables.xml", "old");
    ASSERT_EQ(platform::writeFileReplacing(withSlashes(upper(file)), "new\r\n"), platform::WriteStatus::Ok);
    EXPECT_EQ(test::readFile(file), "new\r\n");
    // No second file beside it, and no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(WindowsPaths, ModulesAndIniValuesIgnoreCase) {
    dir.write("modules\\Chapter1.MOD", "m");
    dir.write("modules\\chapter2.mod", "m");
    dir.write("modules\\notes.txt", "t");
    std::vector<std::string> modules = platform::makeSystemGamePlatform()->moduleFiles(dir.file("modules") + "\\");
    std::sort(modules.begin(), modules.end());
    EXPECT_EQ(modules, (std::vector<std::string>{"Chapter1.MOD", "chapter2.mod"}));

    const std::string ini = dir.write("nwn.ini", "[Display]\r\nModules=no\r\n[ALIAS]\r\nmodules = .\\Mods\r\n");
    EXPECT_EQ(platform::makeSystemGamePlatform()->iniValue(ini, "Alias", "MODULES"), ".\\Mods");
}

// BIF names in the key file use backslashes and any case; a name with a drive
// letter or one that climbs out of the game folder is never opened, even
// when the file it names exists.
TEST_F(WindowsPaths, BifNamesResolveInsideTheGameFolderOnly) {
    const std::string bif = test::buildBif({"inside"});
    dir.write("game\\DATA\\Items.BIF", bif);
    dir.write("outside.bif", test::buildBif({"outside"}));
    const std::string outside = dir.file("outside.bif");
    const std::string key = dir.write(
        "game\\chitin.key",
        test::buildKeyFile({"data\\items.bif", outside, "..\\outside.bif", "data/../../outside.bif"},
                           {{"inside", 2030, 0, 0}, {"drive", 2030, 1, 0}, {"up", 2030, 2, 0}, {"mixed", 2030, 3, 0}}));
    KeyArchive archive;
    ASSERT_TRUE(archive.load(key, dir.file("game") + "\\"));
    auto inside = archive.readResource("inside", 2030);
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(std::string(inside->begin(), inside->end()), "inside");
    for (const char* resref : {"drive", "up", "mixed"}) EXPECT_FALSE(archive.readResource(resref, 2030)) << resref;
}

// The document and the script are written with CR LF line ends and nothing
// else, whatever line ends the document was read with; lootforge-cli's own
// output goes through the same writer.
TEST(WindowsLineEnds, FilesAreWrittenWithCrLfByteForByte) {
    TempDir dir;
    const std::string original = test::readFile(LOOTFORGE_EXAMPLE);
    ASSERT_NE(original.find("\r\n"), std::string::npos);
    std::string unix;
    for (char c : original)
        if (c != '\r') unix += c;
    const std::string in = dir.write("Hoard LF.xml", unix);

    test::CliRun resave = test::runCli(LOOTFORGE_CLI, "resave " + test::quoted(in) + " " +
                                                          test::quoted(dir.file("Resaved.xml")), dir);
    ASSERT_EQ(resave.exitCode, 0) << resave.err;
    EXPECT_EQ(test::readFile(dir.file("Resaved.xml")), original);

    test::CliRun exported = test::runCli(LOOTFORGE_CLI, "export " + test::quoted(in) + " " +
                                                            test::quoted(dir.file("hoard.nss")), dir);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string script = test::readFile(dir.file("hoard.nss"));
    ASSERT_FALSE(script.empty());
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '\n') continue;
        ++lineEnds;
        ASSERT_TRUE(i > 0 && script[i - 1] == '\r') << "bare LF at byte " << i;
    }
    EXPECT_GT(lineEnds, 10u);
    EXPECT_EQ(script.find("\r\r"), std::string::npos);
}

}  // namespace
}  // namespace lootforge
