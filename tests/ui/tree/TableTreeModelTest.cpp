// The table tree model stays in step with the document: after every
// operation each expanded item shows exactly the children its node has, in
// the node's order, wherever the same table is shown.

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DocumentBuilder.h"
#include "ScriptedPrompter.h"
#include "model/Entries.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;
using namespace lootforge::ui;
using lootforge::test::DocumentBuilder;
using lootforge::test::ScriptedPrompter;

namespace {

// Expands every item that has children, `depth` levels deep.
void expandAll(TableTreeModel& model, const QModelIndex& parent = {}, int depth = 6) {
    // The count falls by one per level, so the recursion ends even if references nest deeply. With
    // the default 6, items below the sixth level stay unfilled, which expectInStep accepts as long
    // as they report no rows.
    if (depth == 0) return;
    // Fetching comes before the row count is read: an unfilled item reports 0 rows, and the loop
    // below would skip its children.
    if (model.canFetchMore(parent)) model.fetchMore(parent);
    for (int r = 0; r < model.rowCount(parent); ++r) expandAll(model, model.index(r, 0, parent), depth - 1);
}

// Every filled item shows its node's children in order; labels match.
void expectInStep(TableTreeModel& model, const TableDocument& doc, const QModelIndex& parent = {},
                  const std::string& path = "") {
    // An unfilled item must have no rows even when its node has children, and nothing below it is
    // compared. The invisible root, an invalid index, is exempt and is compared with the category
    // roots instead.
    if (parent.isValid() && !model.isFilled(parent)) {
        EXPECT_EQ(model.rowCount(parent), 0) << path;
        return;
    }
    std::vector<TreeNode*> wanted;
    if (parent.isValid()) {
        // For a reference this yields the entries of the table it names, so the same node pointers
        // are expected under each reference to that table.
        wanted = model.nodeAt(parent)->children(doc);
    } else {
        for (const auto& root : doc.categoryRoots()) wanted.push_back(root.get());
    }
    // A wrong count leaves this call at once, so the loop can't index past the end of wanted; the
    // callers go on with their other rows.
    ASSERT_EQ(static_cast<std::size_t>(model.rowCount(parent)), wanted.size()) << path;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex i = model.index(r, 0, parent);
        // Nodes are compared by address, so two entries with equal labels in swapped order still
        // fail.
        EXPECT_EQ(model.nodeAt(i), wanted[static_cast<std::size_t>(r)]) << path << "/" << r;
        // One node can have several indexes. ruby stands under both references, and each of its
        // indexes must lead back to the reference it was reached through.
        EXPECT_EQ(model.parent(i), parent);
        const std::string label = model.data(i).toString().toStdString();
        EXPECT_EQ(label, wanted[static_cast<std::size_t>(r)]->getLabel(doc)) << path;
        expectInStep(model, doc, i, path + "/" + label);
    }
}

struct TreeFixture : DocumentBuilder {
    TreeFixture() {
        doc.setPrompter(&prompter);
        // Treasure: Loot (global) -> Gems twice via references, Coins at the root.
        loot = &table("Loot", TableType::Treasure, true, 100);
        gems = &table("Gems");
        coins = &table("Coins");
        add<ItemEntry>(*gems, "ruby", 10);
        add<ItemEntry>(*gems, "opal", 20);
        add<GoldEntry>(*coins);
        // Loot's rows become 0 and 1 for the references and 2 for sword. Each reference shows ruby
        // and opal, so one change to Gems has to appear in two places.
        ref1 = &ref(*loot, "Gems");
        ref2 = &ref(*loot, "Gems");
        add<ItemEntry>(*loot, "sword", 5);
        // The model is built from the finished document and starts observing only afterwards, so
        // building the tables sends it no notices.
        model = std::make_unique<TableTreeModel>(doc);
        doc.setObserver(model.get());
        // Operations must meet filled items: expectInStep passes over unfilled ones, so a missed
        // update there would go unnoticed.
        expandAll(*model);
    }

    // Compares the tree with whatever the document has become, not with the outcome a case's name
    // promises.
    void check() {
        QCoreApplication::processEvents();  // deferred refills
        // This first comparison comes before any new expansion, so it sees what the model's own
        // updates left behind. Expanding first could fill items afresh and hide a missed update.
        expectInStep(*model, doc);
        // Fails when a scripted answer is left over, meaning the operation never asked its
        // question.
        EXPECT_TRUE(prompter.done());
        expandAll(*model);  // what a user sees on expanding afresh
        expectInStep(*model, doc);
        // Qt's own checks of the model's structure. The tester is not kept
        // across operations: it fetches children of its own accord from
        // inside the model's signals, which a view never does.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    ScriptedPrompter prompter;
    Table* loot = nullptr;
    Table* gems = nullptr;
    Table* coins = nullptr;
    TableRefEntry* ref1 = nullptr;
    TableRefEntry* ref2 = nullptr;
    // Declared last and so destroyed first, while the prompter and the document in the base still
    // exist.
    std::unique_ptr<TableTreeModel> model;
};

TEST(TableTreeModelTest, StartsWithTheFourRootsAndShowsTablesOnlyAtTheirPlace) {
    TreeFixture f;
    auto& model = f.model;
    auto* gems = f.gems;
    ASSERT_EQ(model->rowCount(), 4);
    const QModelIndex treasure = model->rootIndex(TableType::Treasure);
    // The order counts as well: Loot was built before Coins, yet Coins has to come first.
    std::vector<std::string> atRoot;
    for (int r = 0; r < model->rowCount(treasure); ++r)
        atRoot.push_back(model->data(model->index(r, 0, treasure)).toString().toStdString());
    // Gems is referenced and not global: seen only inside the references.
    EXPECT_EQ(atRoot, (std::vector<std::string>{"Coins - Pick One Of", "Loot - Pick One Of"}));
    // The table's own node has no index, since a reference shows the table's entries directly
    // beneath itself.
    EXPECT_EQ(model->indexesOf(gems).size(), 0);
    EXPECT_EQ(model->indexesOf(gems->entries[0].get()).size(), 2);  // under both references
    f.check();
}

TEST(TableTreeModelTest, StaysInStepAfterEveryOperation) {
    struct Case {
        const char* name;
        std::function<void(TreeFixture&)> run;
    } cases[] = {
        {"insert at the end of a table shown twice",
         [](TreeFixture& f) { f.doc.insertEntry(*f.gems, std::make_unique<ItemEntry>(f.gems)); }},
        {"insert after the first entry",
         [](TreeFixture& f) { f.doc.insertEntry(*f.gems, std::make_unique<GoldEntry>(f.gems), 0); }},
        {"move down", [](TreeFixture& f) { f.gems->moveChild(f.doc, *f.gems->entries[0], 1); }},
        {"move up through a reference", [](TreeFixture& f) { f.ref1->moveChild(f.doc, *f.gems->entries[1], -1); }},
        {"delete an entry shown twice", [](TreeFixture& f) { f.gems->entries[0]->deleteNode(f.doc, true); }},
        {"rename re-sorts the root", [](TreeFixture& f) { f.doc.renameTable(*f.coins, "Zed"); }},
        {"make a referenced table global", [](TreeFixture& f) { f.doc.setGlobal(*f.gems, true); }},
        {"global and back", [](TreeFixture& f) {
             // Both changes happen before check() processes events, so the model has to cope with
             // gaining and losing the root item in one go.
             f.doc.setGlobal(*f.gems, true);
             f.doc.setGlobal(*f.gems, false);
         }},
        {"delete one of two references", [](TreeFixture& f) { f.ref1->deleteNode(f.doc, true); }},
        {"delete the last reference, No keeps the table at its root", [](TreeFixture& f) {
             f.ref1->deleteNode(f.doc, true);
             // The answer is queued just before the delete that asks for it. Deleting ref1 needs
             // none, because ref2 still refers to Gems.
             f.prompter.expect(10012, Answer::No);
             f.ref2->deleteNode(f.doc, true);
         }},
        {"delete the last reference, Yes deletes the table", [](TreeFixture& f) {
             f.ref1->deleteNode(f.doc, true);
             f.prompter.expect(10012, Answer::Yes);
             f.ref2->deleteNode(f.doc, true);
         }},
        {"delete the last reference, Cancel changes nothing", [](TreeFixture& f) {
             f.ref1->deleteNode(f.doc, true);
             // Cancel applies to the second delete alone: ref1 is already gone by then.
             f.prompter.expect(10012, Answer::Cancel);
             f.ref2->deleteNode(f.doc, true);
         }},
        {"re-point a reference", [](TreeFixture& f) { f.doc.assignReference(*f.ref1, "Coins"); }},
        {"delete a referenced table is refused", [](TreeFixture& f) {
             f.prompter.expect(10015, Answer::Ok);
             f.gems->deleteNode(f.doc, true);
         }},
        {"delete a table at its root", [](TreeFixture& f) { f.coins->deleteNode(f.doc, true); }},
        {"add a table", [](TreeFixture& f) { f.doc.addTable(std::make_unique<Table>(TableType::Treasure, "Aa")); }},
        {"new document", [](TreeFixture& f) { f.doc.newDocument(true); }},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case, since the operations change the document and may remove
        // nodes its pointers name; no case depends on an earlier one.
        TreeFixture f;
        SCOPED_TRACE(c.name);
        c.run(f);
        f.check();
    }
}

}  // namespace
