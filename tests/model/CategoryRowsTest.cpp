// The rows of a category root: which tables, in which order, and that the
// rows a root keeps follow every change of the document.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ModelFixture.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

using S = std::vector<std::string>;

// Checks the rows that each category root keeps against the tables of the document. One helper
// reads the rows of a root and tests its lookups by row, by table and by child against each other;
// a second works out the same list again from the document. One test fixes which tables show and
// in what order, the other runs a chain of edits and compares both lists after each. Its steps
// share one document, so their order matters.
class CategoryRowsTest : public ::testing::Test, public ModelFixture {
protected:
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
        // One past the last row must give null; for an empty root that is already row 0.
        EXPECT_EQ(root.tableAt(root.rowCount()), nullptr);
        EXPECT_EQ(root.hasChildren(doc), !names.empty());
        return names;
    }

    // The rows as the document's tables say they are now, worked out afresh.
    S expectedRows(TableType type) const {
        std::vector<const Table*> shown;
        // The rule for showing a table is taken from isShownAtRoot, so what this comparison can
        // reveal is rows left stale after a change.
        for (const auto& t : doc.tables())
            if (t->TableType == type && TableDocument::isShownAtRoot(*t)) shown.push_back(t.get());
        // A stable sort keeps equal names in document order. compare takes chars as unsigned
        // bytes, so 0xE9 comes after z.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Table* a, const Table* b) { return a->Name.compare(b->Name) < 0; });
        S names;
        for (const Table* t : shown) names.push_back(t->Name);
        return names;
    }

    void expectRowsFollow(const std::string& step) {
        for (TableType type : {TableType::Treasure, TableType::Encounter, TableType::Placeable, TableType::Profile})
            EXPECT_EQ(rows(type), expectedRows(type)) << "after " << step << ", root " << toInt(type);
    }
};

TEST_F(CategoryRowsTest, GlobalOrUnreferencedTablesByteWiseByNameEqualNamesInDocumentOrder) {
    // Added before the other "same", so it gets the lower row, 4, although that one is global:
    // being global decides whether a table is shown, not where.
    Table& later = table("same");
    table("beta");
    Table& hidden = table("hidden");
    table("Zed", TableType::Treasure, true);
    table("_under");
    table("\xe9t\xe9");  // a byte above 0x7F sorts after every ASCII letter
    Table& earlier = table("same", TableType::Treasure, true);
    table("enc", TableType::Encounter);
    ref(table("holder", TableType::Treasure, true), "hidden");
    EXPECT_EQ(rows(TableType::Treasure), (S{"Zed", "_under", "beta", "holder", "same", "same", "\xe9t\xe9"}));
    const CategoryNode& root = doc.categoryRoot(TableType::Treasure);
    EXPECT_EQ(root.rowOf(later), 4u);
    EXPECT_EQ(root.rowOf(earlier), 5u);
    EXPECT_EQ(root.rowOf(hidden), std::nullopt);  // only inside its reference
    EXPECT_EQ(root.rowOf(*doc.findTable("enc", TableType::Encounter)), std::nullopt);  // another root's
    EXPECT_EQ(rows(TableType::Encounter), (S{"enc"}));
    EXPECT_TRUE(rows(TableType::Placeable).empty());
}

TEST_F(CategoryRowsTest, RowsFollowEveryChangeOfTheDocument) {
    Table& a = table("a");
    Table& b = table("b");
    table("c", TableType::Encounter);
    auto newEntryIn = [this](Table& t) -> TableRefEntry& {
        auto entry = std::make_unique<TableRefEntry>(&t);
        // Taken before the move, because the unique_ptr is empty afterwards while the entry itself
        // stays where it is.
        TableRefEntry& added = *entry;
        doc.insertEntry(t, std::move(entry));
        return added;
    };
    // Set by the third step and used up to the step that deletes the reference; no step may use it
    // after that.
    TableRefEntry* entry = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"adding a table", [&] { table("aa"); }},
        {"renaming a table", [&] { ASSERT_TRUE(doc.renameTable(b, "_b")); }},
        {"a reference taking a table from its root",
         [&] {
             entry = &newEntryIn(a);
             ASSERT_TRUE(doc.assignReference(*entry, "_b"));
         }},
        {"making a referenced table global", [&] { doc.setGlobal(b, true); }},
        {"making it local again", [&] { doc.setGlobal(b, false); }},
        {"a reference creating its table",
         [&] {
             // The reference moves from _b to a table that does not exist yet, hence the first
             // question. _b then has no reference left, hence the second; No keeps it in the
             // document.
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
             ASSERT_TRUE(doc.loadDocumentFrom("<lootforge-data><Table><Name>x</Name><TableRef><Name>y</Name>"
                                              "</TableRef></Table><Table><Name>y</Name></Table>"
                                              "<Table><Name>w</Name></Table></lootforge-data>",
                                              "rows.xml"));
         }},
        {"a new document", [&] { doc.newDocument(true); }},
    };
    expectRowsFollow("building");
    for (const auto& [step, run] : steps) {
        // An ASSERT that fails inside a step leaves only its lambda, so the loop goes on with the
        // state reached so far.
        run();
        expectRowsFollow(step);
    }
    // A new document is not empty: it starts with one profile table.
    EXPECT_EQ(rows(TableType::Profile), (S{"Profiles"}));
}

}  // namespace
}  // namespace lootforge::test
