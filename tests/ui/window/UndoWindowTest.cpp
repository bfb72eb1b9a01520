// Undo and redo in the main window: a re-pointed reference whose questions
// created and deleted tables comes back in one step, the tree looks as after
// a fresh load and keeps what was expanded and selected, and the modified
// flag follows the history.

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "TempDir.h"
#include "model/Entries.h"
#include "ui/window/Commands.h"
#include "ui/FileDialogs.h"
#include "ui/window/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"
#include "ui/window/UndoHistory.h"

using namespace lootforge;
using namespace lootforge::ui;
using lootforge::test::crlf;
using lootforge::test::TempDir;

namespace {

// Loot (global) refers to Gems once; Gems holds two items; Coins stands alone.
const std::string kDocument = crlf({
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<lootforge-data>",
    " <Table>", "  <Name>Loot</Name>", "  <Command>1</Command>", "  <Global>1</Global>",
    "  <TableType>0</TableType>", "  <Number>100</Number>",
    "  <TableRef>", "   <Chance>1</Chance>", "   <Name>Gems</Name>", "  </TableRef>",
    "  <Item>", "   <Chance>3</Chance>", "   <Name>sword</Name>", "  </Item>",
    " </Table>",
    " <Table>", "  <Name>Gems</Name>", "  <Command>1</Command>", "  <TableType>0</TableType>",
    "  <Item>", "   <Chance>10</Chance>", "   <Name>ruby</Name>", "  </Item>",
    "  <Item>", "   <Chance>20</Chance>", "   <Name>opal</Name>", "  </Item>",
    " </Table>",
    " <Table>", "  <Name>Coins</Name>", "  <Command>1</Command>", "  <TableType>0</TableType>",
    " </Table>",
    "</lootforge-data>",
});

struct Window : lootforge::test::WindowFixture {
    QAction* undo() { return window.history().undoAction(); }
    QAction* redo() { return window.history().redoAction(); }
    std::string current() { return window.tree().currentIndex().data().toString().toStdString(); }
};

// Every label of the tree, indented by depth, everything fetched.
void dump(TableTreeModel& model, const QModelIndex& parent, int depth, std::string& out) {
    if (model.canFetchMore(parent)) model.fetchMore(parent);
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        out += std::string(depth * 2, ' ') + child.data().toString().toStdString() + "\n";
        dump(model, child, depth + 1, out);
    }
}

std::string treeOf(TableTreeModel& model) {
    std::string out;
    dump(model, {}, 0, out);
    return out;
}

std::string freshTreeOf(const std::string& xml) {
    Window fresh;
    EXPECT_TRUE(fresh.doc().loadDocumentFrom(xml, "fresh.xml"));
    return treeOf(fresh.model());
}

TEST(UndoWindowTest, RePointingAReferenceThatCreatedAndDeletedTablesIsOneStep) {
    Window w;
    ASSERT_TRUE(w.doc().loadDocumentFrom(kDocument, "test.xml"));
    const std::string before = w.doc().toXml();
    EXPECT_FALSE(w.undo()->isEnabled());

    // Loot's reference to Gems, expanded, then re-pointed to a table that
    // does not exist: create it (Yes) and delete Gems, now unreferenced (Yes).
    w.select({0, 1, 0, 0});
    w.select({0, 1, 0});
    w.dialogs.onEditEntry = [&w](TableEntry& entry) {
        return w.doc().assignReference(static_cast<TableRefEntry&>(entry), "Fresh");
    };
    MessageBoxes::script({Answer::Yes, Answer::Yes});
    w.window.runCommand(command::Properties);
    ASSERT_EQ(MessageBoxes::shownTexts().size(), 2);
    ASSERT_TRUE(w.doc().findTable("Fresh", TableType::Treasure));
    ASSERT_FALSE(w.doc().findTable("Gems", TableType::Treasure));
    const std::string after = w.doc().toXml();
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo Properties"));

    w.undo()->trigger();
    EXPECT_EQ(w.doc().toXml(), before);
    EXPECT_EQ(treeOf(w.model()), freshTreeOf(before));
    EXPECT_EQ(w.doc().findTable("Gems", TableType::Treasure)->referenceCount, 1);
    EXPECT_EQ(w.redo()->text(), QStringLiteral("&Redo Properties"));
    EXPECT_FALSE(w.undo()->isEnabled());

    w.redo()->trigger();
    EXPECT_EQ(w.doc().toXml(), after);
    EXPECT_EQ(treeOf(w.model()), freshTreeOf(after));
    EXPECT_EQ(w.doc().findTable("Fresh", TableType::Treasure)->referenceCount, 1);
}

TEST(UndoWindowTest, KeepsExpandedItemsAndSelectionWhereTheyStillExist) {
    Window w;
    ASSERT_TRUE(w.doc().loadDocumentFrom(kDocument, "test.xml"));
    w.select({0, 0});  // Coins, to be deleted
    w.window.runCommand(command::Delete);
    w.select({0, 0, 0, 1});  // opal, inside Loot's reference to Gems
    const QModelIndex reference = w.window.tree().currentIndex().parent();
    ASSERT_TRUE(w.window.tree().isExpanded(reference));

    w.undo()->trigger();  // Coins comes back; Loot and its reference stay open
    EXPECT_EQ(w.current(), "Chance 20 - opal");
    EXPECT_TRUE(w.window.tree().isExpanded(w.window.tree().currentIndex().parent()));
    EXPECT_EQ(w.model().rowCount(w.model().rootIndex(TableType::Treasure)), 2);

    // A deleted entry's item comes back in the reference that shows it.
    w.window.runCommand(command::Delete);
    EXPECT_EQ(w.model().rowCount(w.window.tree().currentIndex().parent()), 1);
    w.undo()->trigger();
    EXPECT_EQ(w.model().rowCount(w.window.tree().currentIndex().parent()), 2);
}

TEST(UndoWindowTest, ModifiedFollowsTheHistoryAndANewDocumentStartsEmpty) {
    TempDir dir;
    const std::string path = dir.write("doc.xml", kDocument);
    Window w;
    ASSERT_TRUE(w.doc().loadDocument(path));
    w.doc().path = path;  // as Open leaves it
    EXPECT_FALSE(w.doc().modified);
    w.window.activateWindow();  // shortcuts reach an active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));

    w.select({0, 0});
    w.window.runCommand(command::Delete);  // Coins
    EXPECT_TRUE(w.doc().modified);
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo Delete"));
    QTest::keyClick(&w.window.tree(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(w.doc().modified);  // back to the saved state
    QTest::keyClick(&w.window.tree(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(w.doc().modified);
    EXPECT_EQ(w.doc().tables().size(), 3u);

    w.window.runCommand(command::Save);
    EXPECT_FALSE(w.doc().modified);
    QTest::keyClick(&w.window.tree(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(w.doc().modified);  // the saved file has no Coins
    QTest::keyClick(&w.window.tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(w.doc().modified);

    w.window.runCommand(command::New);
    EXPECT_FALSE(w.undo()->isEnabled());
    EXPECT_FALSE(w.redo()->isEnabled());
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo"));
}

// The modified flag has one writer, the history: a command that leaves the
// document as it was leaves it unmodified, whatever its dialog answered.
TEST(UndoWindowTest, CommandsThatChangeNothingLeaveTheDocumentUnmodified) {
    Window w;
    ASSERT_TRUE(w.doc().loadDocumentFrom(kDocument, "test.xml"));
    struct Case {
        const char* what;
        std::initializer_list<int> path;
        int command;
    } cases[] = {
        {"OK in the entry dialog", {0, 1, 0, 0}, command::Properties},
        {"OK in the table dialog", {0, 0}, command::TableProperties},
        {"Move Up on the first entry", {0, 1, 0}, command::MoveUp},
        {"Move Down on the last entry", {0, 1, 1}, command::MoveDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.select(c.path);
        w.dialogs.onEditEntry = [](TableEntry&) { return true; };
        w.dialogs.onEditTable = [](Table&, bool) { return true; };
        w.window.runCommand(c.command);
        EXPECT_FALSE(w.doc().modified);
        EXPECT_FALSE(w.window.isWindowModified());
        EXPECT_FALSE(w.window.actions().action(command::Save)->isEnabled());
        EXPECT_FALSE(w.undo()->isEnabled());
    }
    EXPECT_TRUE(w.window.close());  // without asking to save
    EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty());
}

// An Open that fails after the document was emptied leaves an empty
// document with an empty history: nothing to undo into the old one.
TEST(UndoWindowTest, AnOpenThatFailsClearsTheHistory) {
    TempDir dir;
    Window w;
    ASSERT_TRUE(w.doc().loadDocumentFrom(kDocument, "test.xml"));
    w.select({0, 0});
    w.window.runCommand(command::Delete);  // Coins
    ASSERT_EQ(w.undo()->text(), QStringLiteral("&Undo Delete"));

    FileDialogs::addPath(QString::fromStdString(dir.path() + "/missing.xml"));
    MessageBoxes::script({Answer::No, Answer::Ok});  // discard the change; the file cannot be opened
    w.window.runCommand(command::Open);
    ASSERT_EQ(MessageBoxes::shownTexts().size(), 2);
    EXPECT_FALSE(w.doc().findTable("Loot", TableType::Treasure));
    EXPECT_FALSE(w.undo()->isEnabled());
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(w.redo()->isEnabled());
    EXPECT_FALSE(w.doc().modified);
    EXPECT_FALSE(w.window.isWindowModified());
}

TEST(UndoWindowTest, ACancelledDialogLeavesNoStep) {
    Window w;
    ASSERT_TRUE(w.doc().loadDocumentFrom(kDocument, "test.xml"));
    w.select({0, 1});
    w.window.runCommand(command::TableProperties);  // the scripted dialog cancels
    w.select({0, 1, 1});
    w.window.runCommand(command::Properties);
    EXPECT_FALSE(w.undo()->isEnabled());
}

}  // namespace
