// Talk table, GFF palettes and the palette tree, including damaged data.

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <string>

#include "GameFileWriter.h"
#include "TempDir.h"
#include "game/GffReader.h"
#include "game/KeyArchive.h"
#include "game/Palette.h"
#include "game/PaletteTree.h"
#include "game/TalkTable.h"

namespace lootforge {
namespace {

using test::buildTlk;
using test::GffWriter;
using test::putU32;
using test::TempDir;
namespace gff = test::gff;

// Tests how talk table texts and GFF palettes become a tree of labelled nodes, and what damaged
// bytes do to it. Palettes are laid out with a writer, turned into a block and built into a tree
// together with a talk table; where the whole shape matters, the tree is rendered as text and
// compared. Damage is made by overwriting single numbers or cutting the bytes short. The last test
// stops earlier and checks only which resource is fetched from a key archive or a module.
ResourceBlock toBlock(const std::string& bytes) { return ResourceBlock(bytes.begin(), bytes.end()); }

TalkTable talkTableOf(const std::vector<std::string>& texts) {
    TalkTable table;
    table.loadFromMemory(toBlock(buildTlk(texts)));
    return table;
}

// One line per node: two spaces per level, the label, and "/" after a category.
void renderInto(const std::vector<PaletteNode>& nodes, int depth, std::string& out) {
    for (const PaletteNode& node : nodes) {
        // The label of a blueprint already includes its resref in brackets, so nothing else is
        // printed. A category without a name leaves a bare slash.
        out += std::string(depth * 2, ' ') + node.label + (node.blueprint ? "" : "/") + "\n";
        renderInto(node.children, depth + 1, out);
    }
}

std::string render(const PaletteTree& tree) {
    std::string out;
    renderInto(tree.roots, 0, out);
    return out;
}

// The reader and its block are gone once this returns, so the tree has to hold its own copies of
// names and resrefs. A failed build returns nothing; a palette without roots returns an empty
// tree.
std::optional<PaletteTree> buildFrom(const std::string& gffBytes, const TalkTable& talk,
                                     std::string_view wanted = {}) {
    GffReader reader(toBlock(gffBytes));
    return buildPaletteTree(reader, talk, wanted);
}

const std::string kLong70(70, 'x');

TEST(TalkTableText, ReadsCutsAndRefusesWhatIsOutsideTheFile) {
    std::string bytes = buildTlk({"Armour", std::string(70, 'a'), "", "Leather", "negative", "outside"});
    // A 20-byte header is followed by entries of 40 bytes, with the text offset at 28 and the size
    // at 32. Entry 4 therefore has its size at 20 + 160 + 32 = 212, and entry 5 its offset at 20 +
    // 200 + 28 = 248.
    putU32(bytes, 20 + 4 * 40 + 32, 0x80000005u);            // size with the top bit set
    putU32(bytes, 20 + 5 * 40 + 28, 0xFFFFFFF0u);            // text offset beyond the file
    TalkTable table;
    ASSERT_TRUE(table.loadFromMemory(toBlock(bytes)));
    struct Case {
        std::uint32_t strref;
        std::string text;
    };
    // Six entries exist, so 5 is the last strref in the table and 6 the first one past it.
    // 0x01000000 must be compared in full: its low 24 bits alone are 0 and would give Armour.
    const Case cases[] = {
        {0, "Armour"},         {1, std::string(63, 'a')}, {2, ""},  {3, "Leather"},
        {4, ""},               {5, ""},                   {6, ""},  {1000, ""},
        {0xFFFFFFFFu, ""},     {0x01000000u, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(table.text(c.strref), c.text) << c.strref;
}

TEST(TalkTableLoad, FailsOnMissingOrShortFileAndKeepsNothing) {
    TempDir dir;
    TalkTable table;
    ASSERT_TRUE(table.load(dir.write("dialog.tlk", buildTlk({"One"}))));
    EXPECT_EQ(table.text(0), "One");
    // Nineteen bytes are one short of the header. The failed load also drops the table read just
    // before, so text 0 turns from One into an empty text.
    EXPECT_FALSE(table.load(dir.write("short.tlk", std::string(19, '\0'))));
    EXPECT_FALSE(table.isLoaded());
    EXPECT_EQ(table.text(0), "");
    EXPECT_FALSE(table.load(dir.file("missing.tlk")));
    EXPECT_FALSE(table.load(dir.path()));
}

// Only the entries and the texts they name are read, so a talk table padded
// to gigabytes loads what it needs; texts beyond the file read as empty.
TEST(TalkTableLoad, ReadsTheEntriesAndTheirTextsOnly) {
    TempDir dir;
    std::string bytes = buildTlk({"One", "Two", "outside"});
    putU32(bytes, 20 + 2 * 40 + 28, 0x7FFFFFF0u);  // text offset beyond the file
    const std::string path = dir.write("dialog.tlk", bytes);
    std::filesystem::resize_file(path, std::uint64_t{2} << 30);
    TalkTable table;
    ASSERT_TRUE(table.load(path));
    // The 7 bytes left out are the letters of "outside". None of the padding may be held either,
    // so the count stays far below the 2 GiB length of the file.
    EXPECT_EQ(table.bytesHeld(), bytes.size() - 7);  // up to the end of "Two"
    EXPECT_EQ(table.text(0), "One");
    EXPECT_EQ(table.text(1), "Two");
    EXPECT_EQ(table.text(2), "");
}

// Armour (STRREF) holding Leather (STRREF, RESREF) and Studded (NAME).
std::string armourPalette() {
    GffWriter g;
    std::uint32_t armour = g.addStruct();
    std::uint32_t leather = g.addStruct();
    std::uint32_t studded = g.addStruct();
    g.addList(0, {armour}, "MAIN");
    g.addStrRef(armour, 0);
    g.addSimple(armour, test::kGffByte, "ID", 3);
    g.addList(armour, {leather, studded});
    g.addStrRef(leather, 1);
    g.addResRef(leather, "abc_leather");
    g.addName(studded, "Studded");
    return g.build();
}

TEST(PaletteTree, BuildsCategoriesAndBlueprints) {
    TalkTable talk = talkTableOf({"Armour", "Leather"});
    auto tree = buildFrom(armourPalette(), talk);
    ASSERT_TRUE(tree);
    EXPECT_EQ(render(*tree), "Armour/\n  Leather [abc_leather]\n  Studded\n");
    ASSERT_EQ(tree->roots.size(), 1u);
    const PaletteNode& leather = tree->roots[0].children[0];
    EXPECT_TRUE(leather.blueprint);
    EXPECT_EQ(leather.resref, "abc_leather");
    // Studded has no RESREF field: it is still a blueprint, but with an empty resref and no
    // brackets in its label.
    EXPECT_TRUE(tree->roots[0].children[1].resref.empty());
    EXPECT_EQ(tree->match(), nullptr);
}

TEST(PaletteTree, RootsLabelsAndCaps) {
    TalkTable talk = talkTableOf({"Standard", std::string(64, 't'), "Other"});
    struct Case {
        const char* what;
        std::function<void(GffWriter&)> make;
        std::string tree;
    };
    // A struct becomes a root by a LIST field of the list type, unless the LIST of another struct
    // names it; being named in MAIN is not enough. Below a root, a struct with LIST is a category,
    // even when the list is empty, and one without is a blueprint, with or without a resref.
    const Case cases[] = {
        {"blueprints listed only by the top-level struct make no tree",
         [](GffWriter& g) {
             auto a = g.addStruct(), b = g.addStruct();
             g.addList(0, {a, b}, "MAIN");
             g.addResRef(a, "a");
             g.addResRef(b, "b");
         },
         ""},
        {"a listed category without LIST is a blueprint; an unlisted one is no root",
         [](GffWriter& g) {
             auto root = g.addStruct(), empty = g.addStruct(), lone = g.addStruct();
             g.addName(root, "Root");
             g.addList(root, {empty});
             g.addName(empty, "Empty");
             g.addName(lone, "Lone");
         },
         "Root/\n  Empty\n"},
        {"roots come in struct order",
         [](GffWriter& g) {
             auto b = g.addStruct(), a = g.addStruct();
             g.addName(b, "First");
             g.addList(b, {});
             g.addName(a, "Second");
             g.addList(a, {});
         },
         "First/\nSecond/\n"},
        {"a LIST field of another type is no root, yet is followed as a child",
         [](GffWriter& g) {
             auto root = g.addStruct(), odd = g.addStruct(), leaf = g.addStruct();
             g.addName(root, "Root");
             g.addList(root, {odd});
             g.addName(odd, "Odd");
             // With another field type this LIST cannot make Odd a root, but its value still leads
             // to the list once Root has reached Odd.
             g.addList(odd, {leaf}, "LIST", test::kGffDword);
             g.addName(leaf, "Leaf");
             g.addResRef(leaf, "leaf");
         },
         "Root/\n  Odd/\n    Leaf [leaf]\n"},
        {"the later of STRREF and NAME gives the name",
         [](GffWriter& g) {
             auto root = g.addStruct(), a = g.addStruct(), b = g.addStruct();
             g.addList(root, {a, b});
             // The order in which fields are added decides: a holds STRREF 0 (Standard) and then
             // NAME, so Named wins; b holds them the other way round and shows strref 2, Other.
             g.addStrRef(a, 0);
             g.addName(a, "Named");
             g.addName(b, "Named");
             g.addStrRef(b, 2);
         },
         "/\n  Named\n  Other\n"},
        {"texts, names and resrefs are cut to 63 bytes",
         [](GffWriter& g) {
             auto root = g.addStruct(), a = g.addStruct(), b = g.addStruct();
             g.addStrRef(root, 1);
             g.addList(root, {a, b});
             g.addName(a, kLong70);
             // Without a name the label is one space and the bracketed resref, which makes three
             // spaces after the indent of two.
             g.addResRef(b, std::string(70, 'r'));
         },
         std::string(63, 't') + "/\n  " + std::string(63, 'x') + "\n   [" + std::string(63, 'r') +
             "]\n"},
        {"a struct whose one field is a RESREF shows the resref",
         [](GffWriter& g) {
             auto root = g.addStruct(), a = g.addStruct();
             g.addList(root, {a});
             g.addResRef(a, "only_resref");
         },
         "/\n   [only_resref]\n"},
        {"a later LIST field replaces an earlier one when building",
         [](GffWriter& g) {
             auto root = g.addStruct(), a = g.addStruct(), b = g.addStruct();
             g.addName(root, "Root");
             g.addList(root, {a});
             g.addList(root, {b});
             g.addName(a, "A");
             g.addName(b, "B");
         },
         "Root/\n  B\n"},
        {"labels compare exactly",
         [](GffWriter& g) {
             auto root = g.addStruct(), a = g.addStruct();
             g.addName(root, "Root");
             g.addList(root, {a});
             g.addName(a, "lower", "name");
             g.addResRef(a, "x", "RESREF2");
         },
         "Root/\n  \n"},
    };
    for (const Case& c : cases) {
        GffWriter g;
        c.make(g);
        auto tree = buildFrom(g.build(), talk);
        ASSERT_TRUE(tree) << c.what;
        EXPECT_EQ(render(*tree), c.tree) << c.what;
    }
}

TEST(PaletteTree, MatchIsCaseInsensitiveAndTheLastInPreOrder) {
    GffWriter g;
    auto first = g.addStruct(), a = g.addStruct(), second = g.addStruct(), b = g.addStruct(),
         c = g.addStruct();
    g.addName(first, "First");
    g.addList(first, {a});
    g.addName(a, "A");
    g.addResRef(a, "abc_leather");
    g.addName(second, "Second");
    // C is listed before B although B is the earlier struct, so pre-order visits A, C, B, and the
    // last abc_leather is B.
    g.addList(second, {c, b});
    g.addName(b, "B");
    g.addResRef(b, "abc_leather");
    g.addName(c, "C");
    g.addResRef(c, "abc_chain");
    const std::string bytes = g.build();
    TalkTable talk;

    struct Case {
        const char* wanted;
        const char* label;  // null: no match
    };
    // A prefix is no match, and an empty request matches nothing, not even the categories, which
    // were given no resref.
    const Case cases[] = {
        {"ABC_LEATHER", "B [abc_leather]"},
        {"abc_chain", "C [abc_chain]"},
        {"abc", nullptr},
        {"", nullptr},
    };
    for (const Case& cs : cases) {
        auto tree = buildFrom(bytes, talk, cs.wanted);
        ASSERT_TRUE(tree);
        const PaletteNode* match = tree->match();
        if (!cs.label) {
            EXPECT_EQ(match, nullptr) << cs.wanted;
            continue;
        }
        ASSERT_NE(match, nullptr) << cs.wanted;
        EXPECT_EQ(match->label, cs.label);
    }
    auto tree = buildFrom(bytes, talk, "ABC_LEATHER");
    // The path holds child indices from the roots down: root 1 is Second, and its child 1 is B,
    // after C at 0.
    EXPECT_EQ(tree->matchPath, (std::vector<std::size_t>{1, 1}));
}

// A chain root -> 1 -> 2 -> ... of `length` nodes.
std::string chainPalette(std::uint32_t length) {
    // Needs a length of at least 1, because the last struct is given an empty LIST to make it a
    // category like those above it.
    GffWriter g;
    std::vector<std::uint32_t> structs;
    for (std::uint32_t i = 0; i < length; ++i) structs.push_back(g.addStruct());
    for (std::uint32_t i = 0; i + 1 < length; ++i) g.addList(structs[i], {structs[i + 1]});
    g.addList(structs.back(), {});
    return g.build();
}

TEST(PaletteTreeDamage, NestingIsBoundedAndSharingCannotMultiplyNodes) {
    TalkTable talk;
    // The limit counts the nodes on a path, root included: a chain of exactly kMaxPaletteDepth
    // still builds, and one more fails the whole palette instead of cutting it.
    EXPECT_TRUE(buildFrom(chainPalette(kMaxPaletteDepth), talk));
    EXPECT_FALSE(buildFrom(chainPalette(kMaxPaletteDepth + 1), talk));

    // Each struct lists the next one twice: 2^40 paths from a tiny file.
    GffWriter g;
    std::vector<std::uint32_t> s;
    for (int i = 0; i < 40; ++i) s.push_back(g.addStruct());
    // Fully expanded this would be 1 + 2 + 4 + ... + 2^39 = 2^40 - 1 nodes, against 41 structs
    // including the top-level one.
    for (int i = 0; i + 1 < 40; ++i) g.addList(s[i], {s[i + 1], s[i + 1]});
    g.addList(s.back(), {});
    EXPECT_FALSE(buildFrom(g.build(), talk));

    // One struct listed twice is still fine while the nodes stay within the
    // number of structs.
    GffWriter twice;
    auto root = twice.addStruct(), leaf = twice.addStruct();
    // This spare struct has no LIST and is not listed, so it makes no node. It only raises the
    // number of structs, leaving room for the root and its two leaves.
    twice.addStruct();
    twice.addList(root, {leaf, leaf});
    twice.addName(leaf, "Leaf");
    auto tree = buildFrom(twice.build(), talk);
    ASSERT_TRUE(tree);
    EXPECT_EQ(render(*tree), "/\n  Leaf\n  Leaf\n");
}

TEST(PaletteTreeDamage, ListsLeadingBackToTheirPathAreSkipped) {
    GffWriter g;
    auto root = g.addStruct(), a = g.addStruct(), b = g.addStruct(), c = g.addStruct();
    g.addName(root, "Root");
    g.addList(root, {a});
    g.addName(a, "A");
    // A names itself, and B names A again, which is already above it. Just these two entries are
    // dropped; B stays under A and C under B.
    g.addList(a, {b, a});
    g.addName(b, "B");
    g.addList(b, {a, c});
    g.addName(c, "C");
    TalkTable talk;
    auto tree = buildFrom(g.build(), talk);
    ASSERT_TRUE(tree);
    EXPECT_EQ(render(*tree), "Root/\n  A/\n    B/\n      C\n");
}

// A palette Root > {A, B} with B's name in a NAME field, for patching.
struct Patchable {
    std::string bytes;
    std::uint32_t u32(std::size_t at) const { return test::getU32(bytes, at); }
};

Patchable patchable() {
    GffWriter g;
    auto root = g.addStruct(), a = g.addStruct(), b = g.addStruct();
    // The order of these calls fixes the offsets used for patching: field 0 is the NAME of root, 1
    // its LIST, 2 the RESREF of a and 3 the NAME of b. Structs 1 to 3 are root, a and b.
    g.addName(root, "Root");
    g.addList(root, {a, b});
    g.addResRef(a, "a");
    g.addName(b, "B");
    return {g.build()};
}

TEST(PaletteTreeDamage, DamagedPartsFailOrAreLeftOut) {
    const Patchable good = patchable();
    const std::uint32_t structs = good.u32(gff::StructOffset);
    const std::uint32_t fields = good.u32(gff::FieldOffset);
    const std::uint32_t lists = good.u32(gff::ListIndicesOffset);
    const std::uint32_t data = good.u32(gff::FieldDataOffset);
    const std::uint32_t size = static_cast<std::uint32_t>(good.bytes.size());
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        std::optional<std::string> tree;  // nothing: the build fails
    };
    // The first six rows put a whole area outside the block, which fails the build; the others
    // damage one entry, and only what depends on it is lost. Structs and fields take 12 bytes
    // each, so fields + 12 + 8 is the data of field 1, the LIST of root. Range checks must not
    // wrap at 32 bits: list count 0x80000002 times 4 would give 8, and offset 0xFFFFFFF8 plus 48
    // bytes of fields would give 40.
    const Case cases[] = {
        {"struct array beyond the block", gff::StructCount, 1000, std::nullopt},
        {"field array offset wraps", gff::FieldOffset, 0xFFFFFFF8u, std::nullopt},
        {"label array beyond the block", gff::LabelCount, 0x10000000u, std::nullopt},
        {"field data beyond the block", gff::FieldDataSize, size, std::nullopt},
        {"field indices beyond the block", gff::FieldIndicesOffset, size + 1, std::nullopt},
        {"list indices size wraps", gff::ListIndicesSize, 0xFFFFFFFFu, std::nullopt},
        {"list names a struct beyond the array", lists + 8, 77, "Root/\n   [a]\n"},
        {"list count with the top bit set", lists, 0x80000002u, "Root/\n"},
        {"list longer than its area", lists, 3, "Root/\n"},
        {"list offset beyond its area", fields + 12 + 8, 0x7FFFFFF0u, "Root/\n"},
        {"field index beyond the array", good.u32(gff::FieldIndicesOffset), 99, "/\n   [a]\n  B\n"},
        {"label index beyond the array", fields + 12 * 3 + 4, 99, "Root/\n   [a]\n  \n"},
        {"name longer than the field data", data + 0, 0x00FFFFFFu, "/\n   [a]\n  B\n"},
        {"struct field count beyond the indices", structs + 12 + 8, 1000, ""},
        {"single field index beyond the array", structs + 12 * 2 + 4, 1000, "Root/\n  \n  B\n"},
    };
    TalkTable talk;
    for (const Case& c : cases) {
        std::string bytes = good.bytes;
        putU32(bytes, c.at, c.value);
        auto tree = buildFrom(bytes, talk);
        // An empty rendering is not a failed build: with an unusable field count Root loses its
        // LIST, so there is a tree, but it has no roots.
        ASSERT_EQ(tree.has_value(), c.tree.has_value()) << c.what;
        if (tree) {
            EXPECT_EQ(render(*tree), *c.tree) << c.what;
        }
    }
}

TEST(PaletteTreeDamage, EveryTruncationFailsCleanly) {
    TalkTable talk = talkTableOf({"Armour", "Leather"});
    const std::string bytes = armourPalette();
    // Stops one byte short of the full size, so even the loss of the last byte has to fail the
    // build.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        auto tree = buildFrom(bytes.substr(0, length), talk);
        EXPECT_FALSE(tree) << length;
    }
}

TEST(LoadPalette, ReadsStandardFromKeyArchiveAndCustomFromModule) {
    TempDir dir;
    dir.write("chitin.key", test::buildKeyFile({"data\\palettes.bif"},
                                               {{"itempalstd", 2030, 0, 0},
                                                {"creaturepalstd", 2030, 0, 1}}));
    // loadPalette returns the resource without parsing it, so plain words are enough to show which
    // one was picked.
    dir.write("data/palettes.bif", test::buildBif({"items", "creatures"}));
    std::string module = dir.write("m.mod", test::buildErf({{"placeablepalcus", 2030, "custom", 0}}));
    KeyArchive keys;
    ASSERT_TRUE(keys.load(dir.file("chitin.key")));
    auto text = [](const std::optional<ResourceBlock>& b) {
        return b ? std::string(b->begin(), b->end()) : std::string("<none>");
    };
    EXPECT_EQ(text(loadPalette(PaletteKind::Items, PaletteSource::game(), keys)), "items");
    EXPECT_EQ(text(loadPalette(PaletteKind::Creatures, PaletteSource::game(), keys)), "creatures");
    EXPECT_EQ(text(loadPalette(PaletteKind::Placeables, PaletteSource::game(), keys)), "<none>");
    EXPECT_EQ(text(loadPalette(PaletteKind::Placeables, PaletteSource::module(module), keys)), "custom");
    // The key archive does hold itempalstd, but a module source must not fall back to it.
    EXPECT_EQ(text(loadPalette(PaletteKind::Items, PaletteSource::module(module), keys)), "<none>");
    EXPECT_EQ(text(loadPalette(PaletteKind::Items, PaletteSource::module(dir.file("gone.mod")), keys)),
              "<none>");
}

}  // namespace
}  // namespace lootforge
