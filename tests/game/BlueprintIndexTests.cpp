// The blueprint index of a game and module: each place the game looks in,
// each kind, names in any case, suggestions, and what goes wrong.

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BlueprintGame.h"
#include "DocumentBuilder.h"
#include "GameFileWriter.h"
#include "TempDir.h"
#include "analysis/MissingBlueprints.h"
#include "game/BlueprintIndexBuilder.h"
#include "game/GameInstall.h"
#include "model/Entries.h"
#include "platform/GamePlatform.h"

namespace lootforge {
namespace {

using test::TempDir;

// The system's file operations, with the game folder and the user's modules
// folder from the test.
class TestPlatform : public platform::GamePlatform {
public:
    explicit TestPlatform(std::string game, std::optional<std::string> userModules = std::nullopt)
        : game_(std::move(game)), userModules_(std::move(userModules)) {}
    // With no registry entry, the lookup has to fall through to the candidate list, which holds
    // the test's folder alone. A game installed on the machine running the tests therefore cannot
    // leak in.
    std::optional<std::string> registryGameFolder() override { return std::nullopt; }
    std::vector<std::string> candidateGameFolders() override { return {game_}; }
    std::optional<std::string> userModulesFolder() override { return userModules_; }

private:
    std::string game_;
    std::optional<std::string> userModules_;
};

// Runs the whole path a caller would: locate the game, list the places to search for this module,
// then read them into an index. The same platform object serves all three steps, and GameInstall
// owns it.
BlueprintIndexResult indexFor(const std::string& gameFolder, const std::string& module,
                              std::optional<std::string> userModules = std::nullopt) {
    GameInstall game(std::make_unique<TestPlatform>(gameFolder, std::move(userModules)));
    // The result is not checked, because locate also reports false when only the talk table is
    // missing. The Enhanced Edition folder below has none, yet its key files still have to reach
    // the index.
    game.locate();
    return buildBlueprintIndex(blueprintSearchPath(&game, module, game.platform()), game.platform());
}

class BlueprintIndexTest : public ::testing::Test {
protected:
    // Each test gets a new fixture object, so files one test adds to `dir` are not seen by
    // another.
    void SetUp() override { game = test::writeBlueprintGame(dir); }
    TempDir dir;
    std::string game;
};

TEST_F(BlueprintIndexTest, FindsEachKindInEachPlaceIgnoringCase) {
    BlueprintIndexResult r = indexFor(game, dir.file("nwn/modules/quest.mod"));
    EXPECT_EQ(r.moduleError, "");
    using K = BlueprintKind;
    using P = ResourcePlace::Kind;
    struct Case {
        const char* name;
        K kind;
        // Empty means the name must not be found as that kind. A name that exists under another
        // kind counts as absent, as with nw_wolf asked for as an item.
        std::optional<P> place;
    };
    const Case cases[] = {
        {"mod_ring", K::Item, P::Module},         {"mod_bandit", K::Creature, P::Module},
        {"mod_barrel", K::Placeable, P::Module},  {"hak_helm", K::Item, P::Hak},
        {"hak_troll", K::Creature, P::Hak},       {"ovr_sword", K::Item, P::Override},
        {"ovr_crate", K::Placeable, P::Override}, {"nw_it_torch001", K::Item, P::KeyFile},
        {"nw_wolf", K::Creature, P::KeyFile},     {"plc_chest1", K::Placeable, P::KeyFile},
        {"xp1_ring", K::Item, P::KeyFile},        {"NW_IT_Torch001", K::Item, P::KeyFile},
        {"nw_it_upper", K::Item, P::KeyFile},     {"OVR_SWORD", K::Item, P::Override},
        {"nw_it_torhc001", K::Item, {}},          {"nw_wolf", K::Item, {}},
        {"ovr_sword", K::Placeable, {}},          {"itempalstd", K::Item, {}},
        {"notes", K::Item, {}},                   {"", K::Item, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::uint32_t> place = r.index.find(c.name, c.kind);
        // Stops the test on a mismatch, so that `c.place` is known to hold a value when it is
        // dereferenced below.
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (place) {
            EXPECT_EQ(r.index.place(*place).kind, *c.place);
        }
    }
    // Eight blueprints from chitin.key (the palette is left out), one from xp1.key, two from
    // override, two from the hak and three from the module. The module.ifo entry and notes.txt add
    // nothing.
    EXPECT_EQ(r.index.size(), 16u);
    // The expansion's key comes after the main one.
    EXPECT_EQ(r.index.place(*r.index.find("xp1_ring", K::Item)).path, game + static_cast<char>(std::filesystem::path::preferred_separator) + "xp1.key");
}

TEST_F(BlueprintIndexTest, AHakTheModuleListsButTheGameLacksIsAWarning) {
    BlueprintIndexResult r = indexFor(game, dir.file("nwn/modules/quest.mod"));
    // Exactly one: myhak is listed too, but its file exists and must not be reported.
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("gonehak"), std::string::npos) << r.warnings[0];
}

// An archive without module.ifo, a file that is no archive and a path with no file must all set
// moduleError without spoiling the rest of the index. The mod_ring check matters for nomodule.mod,
// which does contain that item but must not contribute it.
TEST_F(BlueprintIndexTest, AModuleThatIsNotAModuleLeavesOnlyTheGame) {
    for (const char* module : {"nwn/modules/nomodule.mod", "nwn/modules/junk.mod", "nwn/modules/absent.mod"}) {
        SCOPED_TRACE(module);
        BlueprintIndexResult r = indexFor(game, dir.file(module));
        EXPECT_NE(r.moduleError, "");
        EXPECT_FALSE(r.index.contains("mod_ring", BlueprintKind::Item));
        EXPECT_TRUE(r.index.contains("nw_wolf", BlueprintKind::Creature));
    }
}

// The game folder given here does not exist, so the hak can only be reached from the module's own
// path: nwn/modules/quest.mod leads to nwn/hak. The last check shows that chitin.key, although it
// lies in the same nwn folder, is not read unless a game was located there.
TEST_F(BlueprintIndexTest, AModuleWithoutAGameFindsItsHaksBesideItsFolder) {
    GameInstall none(std::make_unique<TestPlatform>(dir.file("nowhere")));
    none.locate();
    BlueprintIndexResult r =
        buildBlueprintIndex(blueprintSearchPath(&none, dir.file("nwn/modules/quest.mod"), none.platform()),
                            none.platform());
    EXPECT_TRUE(r.index.contains("hak_helm", BlueprintKind::Item));
    EXPECT_TRUE(r.index.contains("mod_ring", BlueprintKind::Item));
    EXPECT_FALSE(r.index.contains("nw_wolf", BlueprintKind::Creature));
}

// Both hak folders hold a myhak.hak, each with a differently named item, so the index shows which
// file was opened. Only user_hak may appear: the first match ends the search for that hak, and the
// two files are not merged. The user's hak and override folders are found as neighbours of the
// user's modules folder.
TEST_F(BlueprintIndexTest, EnhancedEditionLooksInTheUsersFoldersFirst) {
    dir.write("ee/data/nwn_base.key", test::buildKeyFile({"data\\base.bif"}, {{"nw_it_torch001", 2025, 0, 0}}));
    dir.write("ee/data/nwn_retail.key", test::buildKeyFile({"data\\r.bif"}, {{"x3_ring", 2025, 0, 0}}));
    dir.write("ee/hak/myhak.hak", test::buildErf({{"game_hak", 2025, "uti", 0}}));
    dir.write("user/hak/myhak.hak", test::buildErf({{"user_hak", 2025, "uti", 0}}));
    dir.write("user/override/user_ovr.uti", "uti");
    dir.write("user/modules/quest.mod", test::buildErf({{"module", 2014, test::buildModuleIfo({"myhak"}), 0}}));
    BlueprintIndexResult r = indexFor(dir.file("ee"), dir.file("user/modules/quest.mod"), dir.file("user/modules"));
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_TRUE(r.index.contains("user_hak", BlueprintKind::Item));
    EXPECT_FALSE(r.index.contains("game_hak", BlueprintKind::Item));
    EXPECT_TRUE(r.index.contains("user_ovr", BlueprintKind::Item));
    EXPECT_TRUE(r.index.contains("x3_ring", BlueprintKind::Item));
    EXPECT_TRUE(r.index.contains("nw_it_torch001", BlueprintKind::Item));
}

TEST(ModuleHakNamesTest, ReadsTheListOrTheOlderSingleName) {
    std::string ifo = test::buildModuleIfo({"first", "second"});
    EXPECT_EQ(moduleHakNames(ResourceBlock(ifo.begin(), ifo.end())), (std::vector<std::string>{"first", "second"}));
    test::GffWriter old;
    // The older form puts the name straight into the top-level struct, without a list.
    old.addName(0, "single", "Mod_Hak");
    std::string oldIfo = old.build();
    EXPECT_EQ(moduleHakNames(ResourceBlock(oldIfo.begin(), oldIfo.end())), (std::vector<std::string>{"single"}));
    // Three bytes cannot hold a GFF header; damaged input has to give an empty list, not a
    // failure.
    EXPECT_TRUE(moduleHakNames(ResourceBlock{1, 2, 3}).empty());
}

// Results are ordered by edit distance, then by name. For nw_it_torhc001, both torch001 and
// torcx001 are two changes away and h sorts before x, while torch002 is three away. For
// NW_IT_TORCH00, the three torch names are each one change away once case is ignored, so name
// order alone decides.
TEST(BlueprintSuggestionsTest, NearestNamesOfTheKindTiesByName) {
    BlueprintIndex index;
    const std::uint32_t p = index.addPlace(ResourcePlace::Kind::KeyFile, "k");
    for (const char* name : {"nw_it_torch001", "nw_it_torch002", "nw_it_torch010", "nw_it_gem001", "a"})
        index.add(name, 2025, p);
    index.add("nw_it_torhc001x", 2027, p);  // a creature: never suggested for an item
    index.add("Nw_It_TorcX001", 2025, p);   // stored in capitals, suggested in small letters
    struct Case {
        const char* wanted;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nw_it_torhc001", {"nw_it_torch001", "nw_it_torcx001", "nw_it_torch002"}},
        {"NW_IT_TORCH00", {"nw_it_torch001", "nw_it_torch002", "nw_it_torch010"}},
        {"b", {"a", "nw_it_gem001", "nw_it_torch001"}},
        {"a_very_long_name_beyond_sixteen", {"nw_it_torcx001", "nw_it_gem001", "nw_it_torch001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(index.suggestions(c.wanted, BlueprintKind::Item), c.expected);
    }
    // The index holds no placeable, and names of other kinds must not fill the gap.
    EXPECT_TRUE(index.suggestions("x", BlueprintKind::Placeable).empty());
}

// Edit distance by the textbook table, keeping just two rows: `prev` for the first i-1 letters of
// `a`, `cur` for the first i. Swapping two neighbouring letters costs two changes, so "torhc" to
// "torch" gives 2. With an empty `a` the loop is skipped and the result is the length of `b`.
std::size_t plainDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1), prev[j] + 1, cur[j - 1] + 1});
        // Makes the finished row `prev`, which is why the result is read from there. The stale
        // values left in `cur` are overwritten before they are used.
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

// The search never loses a name that measuring every name would keep, nor
// breaks a tie out of name order, and the word-wide distance agrees with the
// plain one, also for long names. A two-letter alphabet makes ties the rule.
TEST(BlueprintSuggestionsTest, SameAsMeasuringEveryName) {
    std::uint32_t seed = 12345;
    // A fixed seed makes each run draw the same names, so a failure can be repeated. The comma
    // first advances the seed, with unsigned wraparound, and then yields 15 of its upper bits,
    // which vary better than the lowest ones.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (const std::string alphabet : {"abc_01", "ab"}) {
        SCOPED_TRACE(alphabet);
        auto randomName = [&] {
            std::string name;
            const std::size_t length = 1 + next() % 16;
            for (std::size_t i = 0; i < length; ++i) name += alphabet[next() % alphabet.size()];
            return name;
        };
        BlueprintIndex index;
        const std::uint32_t p = index.addPlace(ResourcePlace::Kind::KeyFile, "k");
        std::vector<std::string> names;
        for (int i = 0; i < 600; ++i) {
            names.push_back(randomName());
            index.add(names.back(), 2025, p);
        }
        // Random names repeat, above all with two letters, and the expected list must hold each
        // name once.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (int q = 0; q < 80; ++q) {
            // Even rounds take a stored name plus an x. Neither alphabet has that letter, so the
            // stored name is exactly one change away and an exact match is impossible.
            std::string wanted = q % 2 ? randomName() : names[next() % names.size()] + "x";
            // Hits rounds 3, 13 and so on to 73, giving prefixes of 63 to 133 letters before a
            // name of 1 to 16.
            if (q % 10 == 3) wanted = std::string(60 + q, 'a') + wanted;  // longer than a machine word, or near it
            const std::size_t count = 1 + q % 4;
            std::vector<std::pair<std::size_t, std::string>> all;
            for (const std::string& name : names) all.emplace_back(plainDistance(wanted, name), name);
            // Pairs compare by distance first and name second, which is the very order the index
            // promises.
            std::sort(all.begin(), all.end());
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < count && i < all.size(); ++i) expected.push_back(all[i].second);
            ASSERT_EQ(index.suggestions(wanted, BlueprintKind::Item, count), expected) << wanted;
        }
    }
}

// A name added after a search is found by the next one.
TEST(BlueprintSuggestionsTest, ANameAddedAfterASearchIsSuggested) {
    BlueprintIndex index;
    const std::uint32_t p = index.addPlace(ResourcePlace::Kind::KeyFile, "k");
    index.add("nw_it_gem001", 2025, p);
    EXPECT_EQ(index.suggestions("nw_it_torhc001", BlueprintKind::Item),
              std::vector<std::string>{"nw_it_gem001"});
    // Two changes from the wanted name, against five for the gem name, so it must move to the
    // front, and in small letters.
    index.add("NW_IT_TORCH001", 2025, p);
    EXPECT_TRUE(index.contains("nw_it_torch001", BlueprintKind::Item));
    EXPECT_EQ(index.suggestions("nw_it_torhc001", BlueprintKind::Item),
              (std::vector<std::string>{"nw_it_torch001", "nw_it_gem001"}));
}

// Four entries must be reported, in document order, with entry numbers counted from 1 within each
// table. A name that exists as another kind gets a note about that kind, while an unknown name
// gets suggestions. The gold entry and the table reference name no blueprint, and HAK_TROLL is
// found despite its capitals.
TEST_F(BlueprintIndexTest, DocumentEntriesReportExactlyTheMissingBlueprints) {
    BlueprintIndexResult r = indexFor(game, dir.file("nwn/modules/quest.mod"));
    test::DocumentBuilder b;
    Table& loot = b.table("Loot");
    b.add<ItemEntry>(loot, "nw_it_torch001");
    b.add<ItemEntry>(loot, "nw_it_torhc001");
    b.add<ItemEntry>(loot, "nw_wolf");
    b.add<GoldEntry>(loot);
    Table& spawns = b.table("Spawns", TableType::Encounter);
    b.add<EncounterEntry>(spawns, "HAK_TROLL");
    b.add<EncounterEntry>(spawns, "nw_worf");
    b.ref(spawns, "Loot");
    Table& chests = b.table("Chests", TableType::Placeable);
    b.add<PlaceableEntry>(chests, "mod_barrel");
    b.add<PlaceableEntry>(chests, "mod_ring");
    const TableDocument& doc = b.doc;

    std::vector<std::string> lines;
    for (const MissingBlueprint& m : findMissingBlueprints(doc, r.index)) lines.push_back(describeMissingBlueprint(doc, m));
    // Has to stop the test on failure, since the checks below index `lines` up to 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("table Loot (Treasure), entry 2"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("item blueprint nw_it_torhc001 (.uti) not found; did you mean nw_it_torch001, "
                            "nw_it_torch002 or nw_it_torch010?"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("item blueprint nw_wolf (.uti) not found; it is a creature blueprint (.utc)"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find("table Spawns (Encounter), entry 2"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("did you mean nw_wolf"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("placeable blueprint mod_ring (.utp) not found; it is an item blueprint (.uti)"),
              std::string::npos)
        << lines[3];
}

}  // namespace
}  // namespace lootforge
