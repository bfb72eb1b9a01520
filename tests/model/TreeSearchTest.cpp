// Find over the tree: which rows match, in the order the tree reads, each
// table read once at its own place; and the own place of every node.

#include <gtest/gtest.h>

#include "DocumentBuilder.h"
#include "model/TreeOutline.h"
#include "model/TreeSearch.h"

namespace lootforge::test {
namespace {

using S = std::vector<std::string>;

class TreeSearchTest : public ::testing::Test, public DocumentBuilder {
protected:
    // Each match as the labels of its path, joined by " / ".
    S find(const std::string& text) {
        const TreeOutline outline(doc);
        const TreeSearch search(doc, outline);
        S out;
        const std::vector<std::size_t> rows = search.find(text);
        for (std::size_t row : rows) out.push_back(pathText(outline, row));
        // Narrowing the matches of every shorter start of the text finds the same.
        for (std::size_t n = 1; n < text.size(); ++n)
            EXPECT_EQ(search.narrow(search.find(text.substr(0, n)), text), rows) << text << " from " << text.substr(0, n);
        return out;
    }
    std::string pathText(const TreeOutline& outline, std::size_t row) {
        std::string text;
        for (const TreeNode* node : outline.pathTo(row)) text += (text.empty() ? "" : " / ") + node->getLabel(doc);
        return text;
    }
};

// Alpha (global) refers to Gems twice; Gems refers to Deep, which is shown
// nowhere but inside Gems. Beta stands alone at its root.
TEST_F(TreeSearchTest, MatchesInTreeOrderEachTableReadOnceAtItsOwnPlace) {
    Table& alpha = table("Alpha", TableType::Treasure, true, 100);
    Table& gems = table("Gems");
    Table& deep = table("Deep");
    Table& beta = table("Beta");
    Table& orcs = table("Orcs", TableType::Encounter);
    Table& chests = table("Chests", TableType::Placeable);
    ref(alpha, "Gems", 1);
    ref(alpha, "Gems", 2);
    add<ItemEntry>(alpha, "RUBY_ring", 3);
    add<ItemEntry>(gems, "ruby", 10);
    ref(gems, "Deep", 11);
    add<ItemEntry>(deep, "ruby_dust", 5);
    add<ItemEntry>(beta, "nw_it_gem001", 1);
    add<EncounterEntry>(orcs, "nw_orc_ruby", 1);
    add<PlaceableEntry>(chests, "plc_ruby", 1);
    Table& profiles = table("Profiles", TableType::Profile, true);
    add<ProfileEntry>(profiles, "RubyChest*");
    add<ProfileEntry>(profiles, "other");

    const std::string a = "Treasure Tables / Alpha - Pick One Of";
    const std::string firstGems = a + " / Chance 1 - Gems - Pick One Of";
    struct Case {
        const char* text;
        S matches;
    } cases[] = {
        {"ruby",
         {firstGems + " / Chance 10 - ruby", firstGems + " / Chance 11 - Deep - Pick One Of / Chance 5 - ruby_dust",
          a + " / Chance 3 - RUBY_ring", "Encounter Tables / Orcs - Pick One Of / Chance 1 - nw_orc_ruby",
          "Placeable Tables / Chests - Pick One Of / Chance 1 - plc_ruby", "Profile Tables / Profiles / RubyChest*"}},
        // A reference shows its target's name: each reference is a match of its own.
        {"GEM", {firstGems, a + " / Chance 2 - Gems - Pick One Of", "Treasure Tables / Beta - Pick One Of / Chance 1 - nw_it_gem001"}},
        {"deep - pick", {firstGems + " / Chance 11 - Deep - Pick One Of"}},
        {"profiles", {"Profile Tables / Profiles"}},
        // The roots never match; neither does text running from one row into the next.
        {"tables", {}},
        {"ruby_dustchance", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.text), c.matches) << c.text;
}

TEST_F(TreeSearchTest, IgnoresTheCaseOfLatinLetters) {
    table("\xC9\x62\xE8ne");  // "Ébène" in the document's code page
    table("x\xD7y");          // the multiplication sign is no letter
    EXPECT_EQ(find("\xE9\x42\xC8"), S{"Treasure Tables / \xC9\x62\xE8ne - Pick One Of"});
    EXPECT_EQ(find("\xF7"), S{});
    EXPECT_EQ(foldCase("AZaz\xC0\xDE\xD7\xDF"), "azaz\xE0\xFE\xD7\xDF");
}

// The own place of a table: its row under its root, else the first
// reference to it that the tree shows from the top, whatever the order in
// which the references were made.
TEST_F(TreeSearchTest, OwnPlaceOfATableIsItsRootRowElseTheFirstReferenceFromTheTop) {
    Table& zeta = table("Zeta", TableType::Treasure, true);
    Table& alpha = table("Alpha", TableType::Treasure, true);
    Table& gems = table("Gems");
    TableRefEntry& late = ref(zeta, "Gems", 1);
    TableRefEntry& early = ref(alpha, "Gems", 2);
    ASSERT_EQ(doc.referencesTo(gems).front(), &late);
    const TreeOutline outline(doc);
    EXPECT_EQ(outline.rowOf(gems), outline.rowOf(early));
    EXPECT_EQ(pathText(outline, *outline.rowOf(gems)),
              "Treasure Tables / Alpha - Pick One Of / Chance 2 - Gems - Pick One Of");
    EXPECT_EQ(pathText(outline, *outline.rowOf(zeta)), "Treasure Tables / Zeta - Pick One Of");
    EXPECT_TRUE(outline.rowOf(late));
}

TEST_F(TreeSearchTest, ReadsReferenceCyclesOnceAndDeepChainsWithoutRecursion) {
    // Start (global) -> A -> B -> A: A and B are read once, inside Start.
    Table& start = table("Start", TableType::Treasure, true);
    Table& a = table("A");
    Table& b = table("B");
    ref(start, "A");
    ref(a, "B");
    add<ItemEntry>(a, "cycle_a");
    ref(b, "A");
    // C <-> D: referenced, not global, and no root reaches them.
    Table& c = table("C");
    Table& d = table("D");
    ref(c, "D");
    ref(d, "C");
    add<ItemEntry>(d, "cycle_d");
    // A chain of references far deeper than a call stack would take.
    Table& chain = table("Chain", TableType::Encounter, true);
    const int depth = 20000;
    Table* last = &chain;
    for (int i = 0; i < depth; ++i) {
        Table& next = table("link" + std::to_string(i), TableType::Encounter);
        ref(*last, next.Name);
        last = &next;
    }
    add<EncounterEntry>(*last, "chain_end");

    EXPECT_EQ(find("cycle").size(), 1u);
    const TreeOutline outline(doc);
    EXPECT_FALSE(outline.rowOf(c));
    EXPECT_FALSE(outline.rowOf(d));
    EXPECT_EQ(outline.pathTo(*outline.rowOf(b)).size(), 4u);  // root, Start, A's reference, B's reference
    const TreeSearch search(doc, outline);
    const auto end = search.find("chain_end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(outline.pathTo(end[0]).size(), static_cast<std::size_t>(depth) + 3);
}

}  // namespace
}  // namespace lootforge::test
