// The order the tree shows: the rows of a category root (which tables, in
// which order, kept in step with every change of the document) and the
// order of a table's entries, however they were moved.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ModelFixture.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

using S = std::vector<std::string>;

class CategoryRowsTest : public ::testing::Test, public ModelFixture {
protected:
    // A question queued with expect() but never asked would otherwise go unnoticed, so it fails
    // the test here.
    void TearDown() override { EXPECT_TRUE(prompter.done()) << "an expected question was not asked"; }

    // The names of the root's rows, each row checked against rowOf and children.
    S rows(TableType type) {
        const CategoryNode& root = doc.categoryRoot(type);
        S names;
        const std::vector<TreeNode*> children = root.children(doc);
        EXPECT_EQ(children.size(), root.rowCount());
        for (std::size_t row = 0; row < root.rowCount(); ++row) {
            const Table* t = root.tableAt(row);
            EXPECT_EQ(root.rowOf(*t), row) << t->Name;
            EXPECT_EQ(children[row], t);
            names.push_back(t->Name);
        }
        // One past the last row must give null, also when the root is empty and that row is 0.
        EXPECT_EQ(root.tableAt(root.rowCount()), nullptr);
        EXPECT_EQ(root.hasChildren(doc), !names.empty());
        return names;
    }

    // The rows as the document's tables say they are now, worked out afresh.
    S expectedRows(TableType type) const {
        std::vector<const Table*> shown;
        for (const auto& t : doc.tables())
            if (t->Type == type && TableDocument::isShownAtRoot(*t)) shown.push_back(t.get());
        // compare() orders by bytes, and the stable sort leaves equal names in the order of
        // doc.tables(). This is worked out without the category node, so an error in its rows
        // cannot hide in the expectation.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Table* a, const Table* b) { return a->Name.compare(b->Name) < 0; });
        S names;
        for (const Table* t : shown) names.push_back(t->Name);
        return names;
    }

    // Checks all four roots after each step, so a change to one type that disturbs another root is
    // caught as well.
    void expectRowsFollow(const std::string& step) {
        for (TableType type : {TableType::Treasure, TableType::Encounter, TableType::Placeable, TableType::Profile})
            EXPECT_EQ(rows(type), expectedRows(type)) << "after " << step << ", root " << toInt(type);
    }
};

TEST_F(CategoryRowsTest, GlobalOrUnreferencedTablesByteWiseByNameEqualNamesInDocumentOrder) {
    Table& later = table("same");
    table("beta");
    Table& hidden = table("hidden");
    table("Zed", TableType::Treasure, true);
    table("_under");
    table("\xe9t\xe9");  // a byte above 0x7F sorts after every ASCII letter
    Table& earlier = table("same", TableType::Treasure, true);
    table("enc", TableType::Encounter);
    // The holder is global and keeps its own row, while the table it refers to loses the row it
    // had as an unreferenced one.
    ref(table("holder", TableType::Treasure, true), "hidden");
    // Long names that differ only late, and one that is a prefix of another.
    table("treasure_tables_low_b");
    table("treasure_tables_low_a");
    table("treasure_tables_lo");
    table("treasure_tables_l");
    // Bytes decide, not the alphabet: Z is 0x5A, the underscore 0x5F and b 0x62, so "Zed" comes
    // before "_under" and "beta". A name that is a prefix of another comes first, as
    // "treasure_tables_lo" before "treasure_tables_low_a".
    EXPECT_EQ(rows(TableType::Treasure),
              (S{"Zed", "_under", "beta", "holder", "same", "same", "treasure_tables_l", "treasure_tables_lo",
                 "treasure_tables_low_a", "treasure_tables_low_b", "\xe9t\xe9"}));
    const CategoryNode& root = doc.categoryRoot(TableType::Treasure);
    // Rows 0 to 3 are Zed, _under, beta and holder. Of the two tables called "same", the one added
    // first gets row 4, although the other is global: being global decides whether a table is
    // shown, not where.
    EXPECT_EQ(root.rowOf(later), 4u);
    EXPECT_EQ(root.rowOf(earlier), 5u);
    EXPECT_EQ(root.rowOf(hidden), std::nullopt);  // only inside its reference
    EXPECT_EQ(root.rowOf(*doc.findTable("enc", TableType::Encounter)), std::nullopt);  // another root's
    EXPECT_EQ(rows(TableType::Encounter), (S{"enc"}));
    EXPECT_TRUE(rows(TableType::Placeable).empty());
}

// The steps share one document and build on each other, so their order matters. The steps after
// deleting a use only b, and the ones from loading a file on use neither.
TEST_F(CategoryRowsTest, RowsFollowEveryChangeOfTheDocument) {
    Table& a = table("a");
    Table& b = table("b");
    table("c", TableType::Encounter);
    auto newEntryIn = [this](Table& t) -> TableRefEntry& {
        auto entry = std::make_unique<TableRefEntry>(&t);
        // The reference is taken before the pointer is moved from; it stays valid because moving a
        // unique_ptr does not move the entry itself.
        TableRefEntry& added = *entry;
        doc.insertEntry(t, std::move(entry));
        return added;
    };
    // Set by the third step and read by later ones. The lambdas capture the variable by reference,
    // so they see the value it has when they run, not the null it has here.
    TableRefEntry* entry = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"adding a table", [&] { table("aa"); }},
        {"renaming a table", [&] { ASSERT_TRUE(doc.renameTable(b, "_b")); }},
        {"a reference taking a table from its root",
         [&] {
             // Inserted without a name first and assigned afterwards, so it is the assignment that
             // takes _b from its root.
             entry = &newEntryIn(a);
             ASSERT_TRUE(doc.assignReference(*entry, "_b"));
         }},
        {"making a referenced table global", [&] { doc.setGlobal(b, true); }},
        {"making it local again", [&] { doc.setGlobal(b, false); }},
        {"a reference creating its table",
         [&] {
             // Two questions in this order: "made" does not exist yet and is created, and _b,
             // local again by now, loses its only reference. No keeps _b, so it must come back to
             // the root.
             prompter.expect(strings::CreateMissingTable, Answer::Yes);
             prompter.expect(strings::DeleteUnreferencedTable, Answer::No);
             ASSERT_TRUE(doc.assignReference(*entry, "made"));
         }},
        {"deleting the reference", [&] { ASSERT_TRUE(doc.deleteEntry(*entry, false)); }},
        {"deleting a table", [&] { ASSERT_TRUE(doc.deleteTable(a, false)); }},
        {"reading a reference without counting it", [&] { add<TableRefEntry>(b, "aa"); }},
        {"counting the references read", [&] { doc.finishLoad(); }},
        {"loading a file",
         [&] {
             // x refers to y before y has been read from the file, so the rows must be right once
             // the whole file is in, not as each table arrives.
             ASSERT_TRUE(doc.loadDocumentFrom("<lootforge-data><Table><Name>x</Name><TableRef><Name>y</Name>"
                                              "</TableRef></Table><Table><Name>y</Name></Table>"
                                              "<Table><Name>w</Name></Table></lootforge-data>",
                                              "rows.xml"));
         }},
        {"a new document", [&] { doc.newDocument(true); }},
    };
    // Checked once before the first step, so a fault in the starting state is not blamed on a
    // change.
    expectRowsFollow("building");
    for (const auto& [step, run] : steps) {
        run();
        expectRowsFollow(step);
    }
    // expectRowsFollow only compares the rows with the document's own tables; this fixes what a
    // new document holds at the profile root.
    EXPECT_EQ(rows(TableType::Profile), (S{"Profiles"}));
}

class EntryOrderTest : public ::testing::Test, public ModelFixture {
protected:
    // The table's entries shuffled and sorted back as the tree sorts them,
    // both by the table and through a reference to it.
    void expectSortsBack(const Table& t, const TableRefEntry& reference, const std::string& step) {
        std::vector<TreeNode*> expected = t.children(doc);
        std::vector<TreeNode*> items = expected;
        // Reversed so that the sort has work to do: if compareChildren returned 0 for every pair,
        // the stable sort would leave the reversed order and the check would fail.
        std::reverse(items.begin(), items.end());
        std::stable_sort(items.begin(), items.end(),
                         [&](const TreeNode* a, const TreeNode* b) { return t.compareChildren(doc, *a, *b) < 0; });
        EXPECT_EQ(items, expected) << "after " << step;
        // Reversed again, or the second sort would start from a list that is already right and
        // prove nothing.
        std::reverse(items.begin(), items.end());
        std::stable_sort(items.begin(), items.end(), [&](const TreeNode* a, const TreeNode* b) {
            return reference.compareChildren(doc, *a, *b) < 0;
        });
        EXPECT_EQ(items, expected) << "after " << step << ", through the reference";
        for (std::size_t i = 0; i < t.entries.size(); ++i)
            EXPECT_EQ(t.indexOf(*t.entries[i]), static_cast<int>(i)) << "after " << step;
    }
};

TEST_F(EntryOrderTest, EntriesSortByPositionHoweverTheyMoved) {
    Table& t = table("t");
    for (int i = 0; i < 6; ++i) add<NoneEntry>(t, {}, i);
    const TableRefEntry& reference = ref(table("holder"), "t");
    // The lambdas index t.entries when they run, so each index means the list as the steps before
    // left it.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"building", [] {}},
        {"moving an entry up", [&] { doc.moveEntry(t, *t.entries[3], -1); }},
        {"moving an entry down", [&] { doc.moveEntry(t, *t.entries[0], 1); }},
        {"inserting in the middle", [&] { doc.insertEntry(t, std::make_unique<GoldEntry>(&t), 1); }},
        {"deleting the first entry", [&] { ASSERT_TRUE(doc.deleteEntry(*t.entries[0], false)); }},
        {"changing the list directly",
         [&] {
             // No document call is made here, so positions must follow the list itself. Entries 0
             // to 5 become 0 4 2 3 1 5 by the swap, gain n at the end, and turn into 2 3 1 5 n 0 4
             // by the rotation.
             std::swap(t.entries[1], t.entries[4]);
             t.entries.push_back(std::make_unique<NoneEntry>(&t));
             std::rotate(t.entries.begin(), t.entries.begin() + 2, t.entries.end());
         }},
    };
    for (const auto& [step, run] : steps) {
        run();
        expectSortsBack(t, reference, step);
    }

    // Nodes that are not entries of this table have no position: they come
    // first, and compare equal to each other.
    Table& other = table("other");
    const TableEntry& foreign = add<NoneEntry>(other);
    const NoneEntry unplaced(&t);  // made for the table but not in it
    const TreeNode& first = *t.entries[0];
    // The list type is spelled out because the three pointers have different types, from which a
    // plain braced list could not deduce one.
    for (const TreeNode* outsider : std::initializer_list<const TreeNode*>{&foreign, &unplaced, &other}) {
        // Both directions are checked, since a sort needs the two answers to agree.
        EXPECT_LT(t.compareChildren(doc, *outsider, first), 0);
        EXPECT_GT(t.compareChildren(doc, first, *outsider), 0);
    }
    // The two have different owners, yet neither is in the list of t, and that alone counts.
    EXPECT_EQ(t.compareChildren(doc, foreign, unplaced), 0);
    EXPECT_EQ(t.indexOf(unplaced), -1);
    EXPECT_EQ(t.indexOf(foreign), -1);
}

}  // namespace
}  // namespace lootforge::test
