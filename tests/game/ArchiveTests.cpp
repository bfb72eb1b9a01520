// Key file with BIF files, and module files: lookup, reads and damaged data.

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFileWriter.h"
#include "TempDir.h"
#include "game/ErfArchive.h"
#include "game/KeyArchive.h"

namespace lootforge {
namespace {

using test::buildBif;
using test::buildErf;
using test::buildKeyFile;
using test::putU32;
using test::TempDir;

// Builds small key, BIF and module files in memory, writes them to a temporary folder and reads
// them back through the two archive classes. A key archive is loaded first, then finds an entry by
// name and type, and the entry leads to a BIF file and a place in that file's table. A module file
// holds its own lists and data, so opening it is enough. The damage tests overwrite single header
// or table fields and check at which stage the archive refuses. This helper turns a missing
// resource into a marker text, which keeps it distinct from an empty one.
std::string asText(const std::optional<ResourceBlock>& block) {
    return block ? std::string(block->begin(), block->end()) : std::string("<none>");
}

// No BIF file is written here: loading and finding need the key file alone. Each key's variable
// index equals its position in the list, so the same expected number checks both the entry's
// position and the decoded resource id.
TEST(KeyArchiveLookup, FindsByTypeAndExactResrefFirstEntryWins) {
    TempDir dir;
    std::string key = dir.write(
        "chitin.key", buildKeyFile({"data\\a.bif"},
                                   {{"placeablepalstd", 2029, 0, 0},
                                    {"placeablepalstd", 2030, 0, 1},
                                    {"PLACEABLEPALSTD", 2030, 0, 2},
                                    {"itempalstd", 2030, 0, 3},
                                    {"itempalstd", 2030, 0, 4},
                                    {"sixteencharsname", 2030, 0, 5}}));
    KeyArchive archive;
    ASSERT_TRUE(archive.load(key));

    struct Case {
        const char* resref;
        std::uint16_t type;
        // Holds no value where the lookup must find nothing.
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {"placeablepalstd", 2030, 1},   // same resref with another type is passed over
        {"placeablepalstd", 2029, 0},
        {"PLACEABLEPALSTD", 2030, 2},   // case-sensitive
        {"Placeablepalstd", 2030, std::nullopt},
        {"itempalstd", 2030, 3},        // first in file order wins
        {"itempal", 2030, std::nullopt},  // a prefix is not a match
        {"itempalstdx", 2030, std::nullopt},
        {"sixteencharsname", 2030, 5},  // 16 characters, no terminator stored
        {"creaturepalstd", 2030, std::nullopt},
    };
    for (const Case& c : cases) {
        auto entry = archive.find(c.resref, c.type);
        // Must stop the test on a mismatch, because the expected index is read below whenever an
        // entry was found.
        ASSERT_EQ(entry.has_value(), c.index.has_value()) << c.resref << " " << c.type;
        if (entry) {
            EXPECT_EQ(entry->index, *c.index) << c.resref;
            EXPECT_EQ(entry->variableIndex(), *c.index) << c.resref;
        }
    }
}

TEST(KeyArchiveRead, ResourceIdSelectsBifAndTableEntry) {
    TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) names.push_back("data\\b" + std::to_string(i) + ".bif");
    // BIF 3 and variable 5 are both nonzero and differ, so swapped or ignored parts of the id
    // would show. The BIF files 0 and 2 are never written, which also shows that loading the key
    // does not need them.
    dir.write("chitin.key", buildKeyFile(names, {{"wanted", 2030, 3, 5}, {"other", 2030, 1, 0}}));
    dir.write("data/b1.bif", buildBif({"in b1"}));
    dir.write("data/b3.bif", buildBif({"r0", "r1", "r2", "r3", "r4", "entry five", "r6"}));
    KeyArchive archive;
    ASSERT_TRUE(archive.load(dir.file("chitin.key")));
    auto entry = archive.find("wanted", 2030);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->bifIndex(), 3u);
    EXPECT_EQ(entry->variableIndex(), 5u);
    EXPECT_EQ(asText(archive.read(*entry)), "entry five");
    EXPECT_EQ(asText(archive.readResource("other", 2030)), "in b1");
    // An unknown name gives no value, the same outcome as damaged data, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(asText(archive.readResource("missing", 2030)), "<none>");
}

TEST(KeyArchiveRead, BifNameWithBackslashesIsFoundWithoutRegardToCase) {
    TempDir dir;
    // The stored name differs from the file on disk in the case of both the folder and the file,
    // and in its separator.
    dir.write("Game/chitin.key", buildKeyFile({"data\\Templates.BIF"}, {{"itempalstd", 2030, 0, 0}}));
    dir.write("Game/Data/templates.bif", buildBif({"palette bytes"}));
    KeyArchive archive;
    ASSERT_TRUE(archive.load(dir.file("Game/chitin.key")));
    // The path is only the game folder joined with the name as stored. Separators and case are
    // matched later, when the file is opened, so this string need not name an existing file on
    // every platform.
    EXPECT_EQ(*archive.bifPath(0), dir.file("Game/") + "data\\Templates.BIF");
    EXPECT_EQ(asText(archive.readResource("itempalstd", 2030)), "palette bytes");
}

TEST(KeyArchiveRead, KeyInDataFolderNamesBifsFromTheGameFolder) {
    TempDir dir;
    dir.write("ee/data/nwn_base.key", buildKeyFile({"data\\base_2da.bif"}, {{"itempalstd", 2030, 0, 0}}));
    dir.write("ee/data/base_2da.bif", buildBif({"ee bytes"}));
    KeyArchive archive;
    // The second argument overrides the key file's own folder. Without it the name would be looked
    // up under ee/data/data, where nothing exists.
    ASSERT_TRUE(archive.load(dir.file("ee/data/nwn_base.key"), dir.file("ee/")));
    EXPECT_EQ(*archive.bifPath(0), dir.file("ee/") + "data\\base_2da.bif");
    EXPECT_EQ(asText(archive.readResource("itempalstd", 2030)), "ee bytes");
}

// A key file names its BIFs inside the game folder. A name that is absolute,
// has a drive, or climbs out with ".." is treated as a BIF that is missing,
// and so is a BIF that exists only in the folder above.
TEST(KeyArchiveRead, BifNamesOutsideTheGameFolderAreMissingBifs) {
    TempDir dir;
    // The same valid BIF is used for the forbidden places, so a read that reached one would return
    // its bytes instead of failing for some other reason.
    const std::string evil = buildBif({"evil bytes"});
    dir.write("outside/evil.bif", evil);
    dir.write("data/above.bif", evil);
    dir.write("game/data/inside.bif", buildBif({"good bytes"}));
    const std::string outsideAbsolute = dir.file("outside/evil.bif");
    const std::vector<std::string> refused = {
        "..\\outside\\evil.bif",
        "../outside/evil.bif",
        "../../../../etc/passwd",
        "data\\..\\..\\outside\\evil.bif",
        "data/../data/inside.bif",  // stays inside, but ".." parts are refused outright
        "data\\.. \\..\\outside\\evil.bif",  // Windows drops the trailing blank
        "/etc/passwd",
        outsideAbsolute,
        "\\outside\\evil.bif",
        "\\\\server\\share\\evil.bif",
        "C:\\outside\\evil.bif",
        "C:evil.bif",
        "",
    };
    // Thirteen refused names come first and the two acceptable ones follow, so the inside name has
    // index 13 and the above name index 14.
    std::vector<std::string> names = refused;
    names.push_back("data\\inside.bif");
    names.push_back("data\\above.bif");  // only in the folder above the game folder
    std::vector<test::KeySpec> keys;
    // Each name gets one key with a matching number, for example res4 for BIF 4, and every key
    // asks for the first entry of its BIF.
    for (std::uint32_t i = 0; i < names.size(); ++i) keys.push_back({"res" + std::to_string(i), 2030, i, 0});
    KeyArchive archive;
    ASSERT_TRUE(archive.load(dir.write("game/chitin.key", buildKeyFile(names, keys))));
    for (std::uint32_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i]);
        // A refused name yields no path at all, which differs from an accepted name whose file is
        // missing.
        EXPECT_FALSE(archive.bifPath(i));
        EXPECT_EQ(asText(archive.readResource("res" + std::to_string(i), 2030)), "<none>");
    }
    const auto inside = static_cast<std::uint32_t>(refused.size());
    EXPECT_EQ(*archive.bifPath(inside), dir.file("game/") + "data\\inside.bif");
    EXPECT_EQ(asText(archive.readResource("res" + std::to_string(inside), 2030)), "good bytes");
    // The name is acceptable, so a path is formed although no such file exists in the game folder.
    // The read then fails, which proves that the copy one folder higher is not used as a fallback.
    EXPECT_EQ(*archive.bifPath(inside + 1), dir.file("game/") + "data\\above.bif");
    EXPECT_EQ(asText(archive.readResource("res" + std::to_string(inside + 1), 2030)), "<none>");
}

// Without the game folder the key file's own folder is the game folder; the
// folder above it is never searched.
TEST(KeyArchiveRead, KeyFileFolderIsTheGameFolderByDefault) {
    TempDir dir;
    dir.write("ee/data/nwn_base.key", buildKeyFile({"data\\base_2da.bif"}, {{"itempalstd", 2030, 0, 0}}));
    dir.write("ee/data/base_2da.bif", buildBif({"ee bytes"}));
    KeyArchive archive;
    ASSERT_TRUE(archive.load(dir.file("ee/data/nwn_base.key")));
    // The doubled data folder shows that the stored name is appended to the key file's folder as
    // it is, with no attempt to drop the repeated part. The BIF written above therefore stays out
    // of reach.
    EXPECT_EQ(*archive.bifPath(0), dir.file("ee/data/") + "data\\base_2da.bif");
    EXPECT_EQ(asText(archive.readResource("itempalstd", 2030)), "<none>");
}

TEST(KeyArchiveRead, BifPathIsRelativeToTheKeyFileFolder) {
    TempDir dir;
    std::string keyBytes = buildKeyFile({"x.bif"}, {});
    KeyArchive archive;
    ASSERT_TRUE(archive.load(dir.write("k.key", keyBytes)));
    // The folder of the key file is joined with the platform's own separator, while separators
    // inside a stored name are kept.
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    EXPECT_EQ(*archive.bifPath(0), dir.path() + separator + "x.bif");
    // The file table has one entry, so index 1 is the first one past its end.
    EXPECT_FALSE(archive.bifPath(1));
}

TEST(KeyArchiveRead, BifTableIsReadOnceAndKept) {
    TempDir dir;
    dir.write("chitin.key", buildKeyFile({"data\\a.bif"}, {{"one", 2030, 0, 0}, {"two", 2030, 0, 1}}));
    std::string bif = buildBif({"first", "second"});
    dir.write("data/a.bif", bif);
    KeyArchive archive;
    ASSERT_TRUE(archive.load(dir.file("chitin.key")));
    // This first read is what brings the table into memory; it must happen before the file is
    // changed.
    EXPECT_EQ(asText(archive.readResource("one", 2030)), "first");
    // The table is now in memory: a table on disk that points elsewhere is
    // not read again, while the bytes are read from the file each time.
    std::string changed = bif;
    // The header takes 20 bytes and each table entry 16, with the data offset 4 bytes into the
    // entry. Position 40 is thus the offset of the second entry, and it receives the offset of the
    // first. If the table were read again, the resource named two would start at the bytes of the
    // first.
    putU32(changed, 20 + 16 + 4, test::getU32(bif, 20 + 4));
    dir.write("data/a.bif", changed);
    EXPECT_EQ(asText(archive.readResource("two", 2030)), "second");
}

// A damaged key file either fails to load or fails the one read that meets
// the damage; it never reads outside the data.
TEST(KeyArchiveDamage, BadHeaderOrTablesFailTheLoad) {
    const std::string good = buildKeyFile({"a.bif"}, {{"res", 2030, 0, 0}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Works on a copy, so each case carries exactly one damaged field and the good bytes stay
    // unchanged for the next.
    auto patched = [&good](std::size_t offset, std::uint32_t value) {
        std::string b = good;
        putU32(b, offset, value);
        return b;
    };
    // The header keeps the BIF count at 8, the key count at 12, and the offsets of the file table
    // and the key table at 16 and 20. The large values also test the arithmetic: a key entry takes
    // 22 bytes, and 0xFFFFFFF0 plus 22 would wrap to 6 in 32 bits and look like a position inside
    // the file. The bounds check must not be misled by that.
    const Case cases[] = {
        {"shorter than the header", good.substr(0, 20)},
        {"empty file", ""},
        {"huge BIF count", patched(8, 0xFFFFFFFFu)},
        {"huge key count", patched(12, 0x7FFFFFFFu)},
        {"key count one too many", patched(12, 2)},
        {"file table beyond the end", patched(16, static_cast<std::uint32_t>(good.size()))},
        {"key table offset wraps", patched(20, 0xFFFFFFF0u)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // A fresh archive for each case, so nothing from an earlier load can affect the result.
        // The file is simply overwritten.
        KeyArchive archive;
        EXPECT_FALSE(archive.load(dir.write("k.key", c.bytes))) << c.what;
        EXPECT_FALSE(archive.isLoaded()) << c.what;
        // Searching after a failed load is allowed and finds nothing.
        EXPECT_FALSE(archive.find("res", 2030)) << c.what;
    }
    KeyArchive archive;
    EXPECT_FALSE(archive.load(dir.file("missing.key")));
}

// These faults are not noticed by loading, which succeeds in each case; they surface when the
// resource is read.
TEST(KeyArchiveDamage, BadReferencesFailTheRead) {
    struct Case {
        const char* what;
        std::string key;
        std::string bif;  // empty: no BIF file at all
    };
    const std::string goodBif = buildBif({"r0", "r1"});
    std::string nameOutside = buildKeyFile({"a.bif"}, {{"res", 2030, 0, 0}});
    // The file table starts at 64, after the header, and the name offset lies 4 bytes into its
    // entry. Setting it to the file size points just past the last byte.
    putU32(nameOutside, 64 + 4, static_cast<std::uint32_t>(nameOutside.size()));
    std::string nameUnterminated = buildKeyFile({"a.bif"}, {{"res", 2030, 0, 0}}) + "XYZ";
    // The name now starts at the added XYZ, the last three bytes of the file, so the search for a
    // terminating zero reaches the end without finding one.
    putU32(nameUnterminated, 64 + 4, static_cast<std::uint32_t>(nameUnterminated.size() - 3));
    auto bifPatched = [&goodBif](std::size_t offset, std::uint32_t value) {
        std::string b = goodBif;
        putU32(b, offset, value);
        return b;
    };
    // Asks for the second entry of the BIF, which is why the table patches below skip 20 header
    // bytes and one 16-byte entry.
    const std::string key = buildKeyFile({"a.bif"}, {{"res", 2030, 0, 1}});
    // The BIF has two entries, so index 2 is the first invalid one. The variable count 0x10000000
    // is chosen for its product: times 16 bytes it is exactly 2 to the power of 32, which 32-bit
    // arithmetic would turn into 0 and accept as an empty table. Positions 40 and 44 are the
    // offset and size of the requested resource, so those two cases pass the table checks and fail
    // only at the data itself.
    const Case cases[] = {
        {"BIF index beyond the file table", buildKeyFile({"a.bif"}, {{"res", 2030, 1, 0}}), goodBif},
        {"BIF name offset beyond the key file", nameOutside, goodBif},
        {"BIF name without terminator", nameUnterminated, goodBif},
        {"BIF file missing", key, ""},
        {"variable index beyond the table", buildKeyFile({"a.bif"}, {{"res", 2030, 0, 2}}), goodBif},
        {"BIF shorter than its header", key, goodBif.substr(0, 12)},
        {"huge variable count", key, bifPatched(8, 0x10000000u)},
        {"variable table beyond the end", key, bifPatched(16, static_cast<std::uint32_t>(goodBif.size()))},
        {"resource offset beyond the end", key, bifPatched(20 + 16 + 4, 0xFFFFFFF0u)},
        {"resource size beyond the end", key, bifPatched(20 + 16 + 8, 0x7FFFFFFFu)},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that the missing BIF is not replaced by one that an
        // earlier case wrote.
        TempDir dir;
        if (!c.bif.empty()) dir.write("a.bif", c.bif);
        KeyArchive archive;
        // A load that failed would also make the read return nothing and hide what is tested, so
        // success is required first.
        ASSERT_TRUE(archive.load(dir.write("k.key", c.key))) << c.what;
        EXPECT_EQ(asText(archive.readResource("res", 2030)), "<none>") << c.what;
    }
}

// Makes `path` `size` bytes long without writing the bytes (a sparse file).
void growTo(const std::string& path, std::uint64_t size) { std::filesystem::resize_file(path, size); }

// The header and tables are read, not the rest of the file: a key file of
// gigabytes with small tables loads at once, and one whose header names
// tables beyond the bound is refused before anything is read.
TEST(KeyArchiveLoad, ReadsOnlyWhatTheHeaderNames) {
    TempDir dir;
    const std::string bytes = buildKeyFile({"data\\a.bif"}, {{"itempalstd", 2030, 0, 0}});
    const std::string key = dir.write("chitin.key", bytes);
    // Two gibibytes of file size with only the small original at its start; the tables still lie
    // where the header says.
    growTo(key, std::uint64_t{2} << 30);
    KeyArchive archive;
    ASSERT_TRUE(archive.load(key));
    // The amount held equals the size of the small file before it grew, so none of the added
    // length was taken into memory.
    EXPECT_EQ(archive.bytesHeld(), bytes.size());
    EXPECT_TRUE(archive.find("itempalstd", 2030).has_value());
    EXPECT_FALSE(archive.find("missing", 2030).has_value());
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    EXPECT_EQ(archive.bifPath(0), dir.path() + separator + "data\\a.bif");

    // A key table of 3,500,000 entries (77 MB) lies inside the file, beyond the bound.
    std::string huge = bytes;
    // At 22 bytes an entry the table would need 77,000,000 bytes. The file is then grown to 1 GiB,
    // more than enough to contain it, so a check against the file size alone would let it pass and
    // the refusal must come from the limit on table size.
    putU32(huge, 12, 3'500'000);
    const std::string big = dir.write("big.key", huge);
    growTo(big, std::uint64_t{1} << 30);
    EXPECT_FALSE(archive.load(big));
    // The same archive held a valid key before; the refused load has released that as well.
    EXPECT_EQ(archive.bytesHeld(), 0u);
}

TEST(KeyArchiveLoad, LoadingAgainDiscardsThePreviousContents) {
    TempDir dir;
    KeyArchive archive;
    ASSERT_TRUE(archive.load(dir.write("one.key", buildKeyFile({}, {{"first", 2030, 0, 0}}))));
    EXPECT_TRUE(archive.find("first", 2030));
    // Three bytes are too short for a header. The failure must not leave the earlier entries
    // searchable, since a caller could then use data from a file it no longer has open.
    EXPECT_FALSE(archive.load(dir.write("bad.key", "KEY")));
    EXPECT_FALSE(archive.isLoaded());
    EXPECT_FALSE(archive.find("first", 2030));
    EXPECT_TRUE(archive.path().empty());
}

TEST(ErfArchiveLookup, MatchesTypeWithReservedWordResrefAndFirstEntry) {
    TempDir dir;
    // The last value of each entry is the reserved word. The first entry matches by name and type
    // but has 1 there, so an ordinary lookup must pass over it and over the other type before it
    // reaches the first true match.
    std::string path = dir.write("m.mod", buildErf({{"itempalcus", 2030, "reserved set", 1},
                                                    {"itempalcus", 2029, "other type", 0},
                                                    {"ITEMPALCUS", 2030, "upper case", 0},
                                                    {"itempalcus", 2030, "first", 0},
                                                    {"itempalcus", 2030, "second", 0},
                                                    {"creaturepalcus", 2030, "", 0}}));
    ErfArchive module;
    ASSERT_TRUE(module.open(path));
    EXPECT_EQ(module.entryCount(), 6u);
    EXPECT_EQ(asText(module.readResource("itempalcus", 2030)), "first");
    EXPECT_EQ(asText(module.readResource("ITEMPALCUS", 2030)), "upper case");
    EXPECT_EQ(asText(module.readResource("itempalcus", 2029)), "other type");
    // An entry with no bytes is found and gives an empty block, not a missing one.
    EXPECT_EQ(asText(module.readResource("creaturepalcus", 2030)), "");
    EXPECT_EQ(asText(module.readResource("placeablepalcus", 2030)), "<none>");
    // The reserved word takes part in the comparison as the high half of one u32.
    EXPECT_EQ(asText(module.readResource("itempalcus", 2030 + (1u << 16))), "reserved set");
}

TEST(ErfArchiveDamage, BadHeaderListsOrResourcesFail) {
    // With a single entry the layout is easy to compute: the key list follows the 160-byte header,
    // and the resource list comes 24 bytes later.
    const std::string good = buildErf({{"itempalcus", 2030, "data", 0}});
    auto patched = [&good](std::size_t offset, std::uint32_t value) {
        std::string b = good;
        putU32(b, offset, value);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        // Tells at which stage the damage is met: false when opening must already fail, true when
        // only reading the resource does.
        bool opens;
    };
    // The entry count is at 16, and the offsets of the key list and resource list are at 24 and
    // 28. The last of these ends at byte 32, so a file of 31 bytes cuts it short. A resource entry
    // takes 8 bytes, and 0xFFFFFFFC plus 8 would wrap to 4 in 32 bits. In the last case the size
    // is 5 for a resource of 4 bytes, one byte too many. Opening checks the lists, not the data
    // they point to.
    const Case cases[] = {
        {"shorter than the header read", good.substr(0, 31), false},
        {"huge entry count", patched(16, 0xFFFFFFFFu), false},
        {"entry count one too many", patched(16, 2), false},
        {"key list beyond the end", patched(24, static_cast<std::uint32_t>(good.size())), false},
        {"resource list beyond the end", patched(28, 0xFFFFFFFCu), false},
        {"resource offset beyond the end", patched(160 + 24, 0xFFFFFFFFu), true},
        {"resource size beyond the end", patched(160 + 24 + 4, 5), true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        ErfArchive module;
        EXPECT_EQ(module.open(dir.write("m.mod", c.bytes)), c.opens) << c.what;
        // Reading is also tried after a failed open, where it must return nothing.
        EXPECT_EQ(asText(module.readResource("itempalcus", 2030)), "<none>") << c.what;
    }
    ErfArchive module;
    EXPECT_FALSE(module.open(dir.file("missing.mod")));
    EXPECT_FALSE(module.open(dir.path()));  // a folder is not a module file
}

}  // namespace
}  // namespace lootforge
