// Cut, Copy, Paste and Duplicate in the main window: within a document and
// between two windows, each change one step of the history, the tree as a
// fresh load of the result shows it, and clipboard text that is not a copy
// of this editor's refused without a change.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "document/ClipboardXml.h"
#include "model/Entries.h"
#include "ui/window/UndoHistory.h"

using namespace lootforge;
using namespace lootforge::ui;
using lootforge::test::lootGemsCoins;

namespace {


// Runs the editing commands on real windows that share the application's one clipboard, which is
// how a copy made in one window reaches another. A test selects a node by its row path from the
// root, runs a command, then checks the tables, the selection and the undo action. The tree is
// checked as indented text: dump walks the model, and freshTreeOf does the same in a second window
// that loads the XML. Answers to message boxes must be scripted before the command that asks.
struct Window : lootforge::test::WindowFixture {
    Window() { EXPECT_TRUE(doc().loadDocumentFrom(lootGemsCoins(), "test.xml")); }
    QAction* undo() { return window.history().undoAction(); }
    // Dereferences the lookup unchecked, so the name must exist; tests that expect a table to be
    // absent call findTable themselves.
    Table& table(const char* name) { return *doc().findTable(name, TableType::Treasure); }
    std::vector<std::string> names(const Table& t) {
        std::vector<std::string> out;
        for (const auto& e : t.entries) out.push_back(e->Name);
        return out;
    }
};

// Depth first, one line per node, indented two spaces a level: opal at path {0, 1, 0, 1} has depth
// 3 and gets six spaces.
void dump(TableTreeModel& model, const QModelIndex& parent, int depth, std::string& out) {
    // Children are loaded on demand; without this, branches never expanded would be missing from
    // the text.
    if (model.canFetchMore(parent)) model.fetchMore(parent);
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        out += std::string(depth * 2, ' ') + child.data().toString().toStdString() + "\n";
        dump(model, child, depth + 1, out);
    }
}

// Not a passive read: it loads every branch of the window's own model, so later commands in the
// test act on a fully populated tree.
std::string treeOf(TableTreeModel& model) {
    std::string out;
    dump(model, {}, 0, out);
    return out;
}

std::string freshTreeOf(const std::string& xml) {
    lootforge::test::WindowFixture fresh;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(fresh.doc().loadDocumentFrom(xml, "fresh.xml"));
    return treeOf(fresh.model());
}

TEST(ClipboardWindowTest, CopyAndPasteAnEntryAndATableWithinADocument) {
    Window w;
    const std::string before = w.doc().toXml();
    w.select({0, 0});  // Coins
    EXPECT_TRUE(w.enabled(command::Copy));
    w.select({0, 1, 0, 1});  // opal, inside Loot's reference to Gems
    // The key works in the tree.
    w.window.activateWindow();
    // A key shortcut fires only in the active window, so the key press has to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.window.tree().setFocus();
    QTest::keyClick(&w.window.tree(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(kClipboardMimeType)));
    EXPECT_TRUE(data->text().contains(QStringLiteral("<Name>opal</Name>")));

    w.select({0, 0});  // Coins: at its end
    ASSERT_TRUE(w.enabled(command::Paste));
    w.window.runCommand(command::Paste);
    EXPECT_EQ(w.names(w.table("Coins")), std::vector<std::string>{"opal"});
    EXPECT_EQ(w.label(w.window.tree().currentIndex()), "Chance 20 - opal");
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo Paste"));
    EXPECT_EQ(treeOf(w.model()), freshTreeOf(w.doc().toXml()));

    // A table: under its root with the next free name and number.
    w.select({0, 1});  // Loot
    w.window.runCommand(command::Copy);
    // Loot is still selected, yet the copy becomes a table beside it, not something inside it.
    w.window.runCommand(command::Paste);
    Table& copy = w.table("Loot_2");
    EXPECT_TRUE(copy.Global);
    EXPECT_EQ(copy.Number, 101);
    // One reference from Loot and one from Loot_2: copying a table's reference counts on the
    // target too.
    EXPECT_EQ(w.table("Gems").referenceCount, 2);
    EXPECT_EQ(w.label(w.window.tree().currentIndex()), w.label(w.model().indexesOf(&copy).front()));
    EXPECT_EQ(treeOf(w.model()), freshTreeOf(w.doc().toXml()));

    // Two pastes, so two undos; the copies in between add no step.
    w.undo()->trigger();
    w.undo()->trigger();
    EXPECT_EQ(w.doc().toXml(), before);
    EXPECT_EQ(treeOf(w.model()), freshTreeOf(before));
}

TEST(ClipboardWindowTest, SeveralSelectedEntriesOfOneTableAreCopiedTogether) {
    Window w;
    const QModelIndex opal = w.select({0, 1, 0, 1});
    const QModelIndex ruby = w.model().index(0, 0, opal.parent());
    // Select adds ruby to the selection without clearing opal. The paste below still gives ruby
    // first, so table order counts, not the order of selecting.
    w.window.tree().selectionModel()->select(ruby, QItemSelectionModel::Select);
    w.window.runCommand(command::Copy);
    w.select({0, 0});
    w.window.runCommand(command::Paste);
    EXPECT_EQ(w.names(w.table("Coins")), (std::vector<std::string>{"ruby", "opal"}));
    EXPECT_EQ(w.window.tree().selectionModel()->selectedIndexes().size(), 2);
}

TEST(ClipboardWindowTest, PasteIntoAnotherWindowAsksForMissingTargets) {
    Window from;
    from.select({0, 1});  // Loot, which runs Gems
    from.window.runCommand(command::Copy);

    lootforge::test::WindowFixture to;
    to.select({0});
    MessageBoxes::script({Answer::Yes});  // create Gems
    to.window.runCommand(command::Paste);
    ASSERT_EQ(MessageBoxes::shownTexts().size(), 1);
    Table* loot = to.doc().findTable("Loot", TableType::Treasure);
    ASSERT_NE(loot, nullptr);
    Table* gems = to.doc().findTable("Gems", TableType::Treasure);
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->referenceCount, 1);
    // Only the reference was copied, not its target, so the Gems created here has the name but no
    // ruby or opal.
    EXPECT_TRUE(gems->entries.empty());
    EXPECT_EQ(treeOf(to.model()), freshTreeOf(to.doc().toXml()));

    // The same copy as plain text (from a text file) pastes too; No to the
    // question pastes nothing and leaves no step.
    const QString text = QApplication::clipboard()->mimeData()->text();
    // The text was taken out first because setText replaces the clipboard's data, leaving plain
    // text without the editor's own format.
    QApplication::clipboard()->setText(text);
    lootforge::test::WindowFixture third;
    third.select({0});
    MessageBoxes::script({Answer::No});
    third.window.runCommand(command::Paste);
    EXPECT_EQ(third.doc().findTable("Loot", TableType::Treasure), nullptr);
    EXPECT_FALSE(third.window.history().undoAction()->isEnabled());
}

TEST(ClipboardWindowTest, DuplicateAndCutAreOneStepEach) {
    Window w;
    const std::string before = w.doc().toXml();
    w.select({0, 1, 1});  // sword
    w.window.runCommand(command::Duplicate);
    EXPECT_EQ(w.names(w.table("Loot")), (std::vector<std::string>{"Gems", "sword", "sword"}));
    // The names alone cannot tell the two swords apart; row 2 shows that the copy follows the
    // original at row 1 and is selected.
    EXPECT_EQ(w.window.tree().currentIndex().row(), 2);
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo Duplicate"));

    // Cutting the reference asks what Delete asks: Gems would lose its last reference.
    w.select({0, 1, 0});
    // No does not cancel the cut: the reference still goes, while Gems stays and moves to the
    // root.
    MessageBoxes::script({Answer::No});
    w.window.runCommand(command::Cut);
    EXPECT_EQ(w.names(w.table("Loot")), (std::vector<std::string>{"sword", "sword"}));
    EXPECT_TRUE(TableDocument::isShownAtRoot(w.table("Gems")));
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo Cut"));
    w.select({0, 0});  // Coins takes it
    w.window.runCommand(command::Paste);
    EXPECT_EQ(w.table("Gems").referenceCount, 1);
    EXPECT_EQ(treeOf(w.model()), freshTreeOf(w.doc().toXml()));

    // Duplicate, Cut and Paste, one step each.
    for (int i = 0; i < 3; ++i) w.undo()->trigger();
    EXPECT_EQ(w.doc().toXml(), before);
    EXPECT_EQ(treeOf(w.model()), freshTreeOf(before));
}

TEST(ClipboardWindowTest, HostileClipboardTextIsRefusedAndChangesNothing) {
    // Well-formed XML, so it has to be refused for its content rather than its syntax.
    const std::string keywordTable =
        "<lootforge-data><Table><Name>while</Name><TableType>0</TableType></Table></lootforge-data>";
    // 5000 nested elements, none of them closed.
    std::string deep = "<lootforge-data><Table><Name>x</Name>";
    for (int i = 0; i < 5000; ++i) deep += "<Item>";
    // The last text is one character over the limit, each character a single byte.
    const QString texts[] = {QStringLiteral("just some words"), QString::fromStdString(keywordTable),
                             QString::fromStdString(deep), QString(int(kMaxClipboardBytes) + 1, QLatin1Char('x'))};
    Window w;
    const std::string before = w.doc().toXml();
    for (const QString& text : texts) {
        QApplication::clipboard()->setText(text);
        w.select({0, 0});
        MessageBoxes::script({Answer::Ok});
        w.window.runCommand(command::Paste);
        EXPECT_EQ(MessageBoxes::shownTexts().size(), 1) << text.left(40).toStdString();
        // Empties the log so that the count of one box holds again for the next text.
        MessageBoxes::clearLog();
        EXPECT_EQ(w.doc().toXml(), before);
        EXPECT_FALSE(w.undo()->isEnabled());
    }
}

}  // namespace
