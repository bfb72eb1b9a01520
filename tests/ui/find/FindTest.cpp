// Find and where used in the main window, driven through its real widgets:
// the find bar with typing, F3, Shift+F3, Enter and its buttons across
// tables that were never expanded; Find References into the References
// panel and back into the tree; Go to Table.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

#include "MapSettings.h"
#include "ScriptedDialogs.h"
#include "ui/window/Commands.h"
#include "ui/find/FindBar.h"
#include "ui/window/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/find/ReferencesPanel.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;
using namespace lootforge::ui;

namespace {

std::string element(const std::string& tag, const std::string& inner) {
    return "<" + tag + ">" + inner + "</" + tag + ">\r\n";
}
std::string entry(const char* kind, const char* name, int chance) {
    return element(kind, "\r\n" + element("Chance", std::to_string(chance)) + element("Name", name));
}
// A table of type `type`; global when it has a number.
std::string table(const char* name, int type, int number, std::initializer_list<std::string> entries) {
    std::string inner = "\r\n" + element("Name", name) + element("Command", "1") + element("TableType", std::to_string(type));
    if (number > 0) inner += element("Global", "1") + element("Number", std::to_string(number));
    for (const std::string& e : entries) inner += e;
    return element("Table", inner);
}

// Alpha (global) refers to Gems twice; Gems, shown only inside Alpha, refers
// to Deep, shown only inside Gems. Beta refers to Keys, which is global.
const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n" +
    element("lootforge-data",
            "\r\n" +
                table("Alpha", 0, 100,
                      {entry("TableRef", "Gems", 1), entry("TableRef", "Gems", 2), entry("Item", "ruby_ring", 3)}) +
                table("Beta", 0, 0,
                      {entry("Item", "nw_it_ruby", 1), entry("Item", "opal", 2), entry("TableRef", "Keys", 3)}) +
                table("Gems", 0, 0, {entry("Item", "ruby", 10), entry("TableRef", "Deep", 11)}) +
                table("Deep", 0, 0, {entry("Item", "ruby_dust", 5)}) +
                table("Keys", 0, 101, {entry("Item", "iron_key", 1)}) +
                table("Orcs", 1, 0, {entry("Encounter", "nw_orc_ruby", 1)}));

struct Window {
    Window() : window(settings, dialogs) {
        MessageBoxes::clearLog();
        window.resize(640, 480);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_TRUE(window.document().loadDocumentFrom(kDocument, "find.xml"));
        bar = window.findChild<FindBar*>(QStringLiteral("findBar"));
        panel = window.findChild<ReferencesPanel*>(QStringLiteral("referencesDock"));
    }
    ~Window() {
        window.document().modified = false;  // no save prompt on the way out
        EXPECT_EQ(MessageBoxes::unexpectedCount(), 0);
    }

    TableTree& tree() { return window.tree(); }
    // The labels from the category root down to the current item.
    std::string current() {
        std::string path;
        for (QModelIndex i = tree().currentIndex(); i.isValid(); i = i.parent())
            path = i.data().toString().toStdString() + (path.empty() ? "" : " / ") + path;
        return path;
    }
    // Every item above the current one is expanded and the item lies in the view.
    bool revealed() {
        const QModelIndex at = tree().currentIndex();
        for (QModelIndex p = at.parent(); p.isValid(); p = p.parent())
            if (!tree().isExpanded(p)) return false;
        return tree().selectionModel()->isSelected(at) && tree().viewport()->rect().intersects(tree().visualRect(at));
    }
    // Expands and selects the item at the path of rows from the roots.
    void select(std::initializer_list<int> rows) {
        auto& model = window.treeModel();
        QModelIndex at;
        for (int r : rows) {
            if (model.canFetchMore(at)) model.fetchMore(at);
            tree().expand(at);
            at = model.index(r, 0, at);
        }
        tree().setCurrentIndex(at);
        QTest::qWait(0);
    }
    void key(QWidget* to, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(to, k, m);
        QTest::qWait(0);  // the searches and enabling refreshes wait for the event loop
    }
    bool enabled(int id) {
        window.refreshCommandStates();
        return window.actions().action(id)->isEnabled();
    }

    lootforge::test::MapSettings settings;
    lootforge::test::ScriptedDialogs dialogs;
    MainWindow window;
    FindBar* bar = nullptr;
    ReferencesPanel* panel = nullptr;
};

const std::string kAlpha = "Treasure Tables / Alpha - Pick One Of";
const std::string kGems1 = kAlpha + " / Chance 1 - Gems - Pick One Of";

TEST(FindTest, FindsAcrossCollapsedTablesForwardAndBackWithACountAndWraps) {
    Window w;
    ASSERT_TRUE(w.bar);
    EXPECT_FALSE(w.bar->isVisible());
    EXPECT_FALSE(w.enabled(command::FindNext));
    w.key(&w.tree(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(w.bar->isVisible());
    EXPECT_TRUE(w.bar->edit().hasFocus());
    QTest::keyClicks(&w.bar->edit(), QStringLiteral("RUBY"));
    QTest::qWait(0);
    EXPECT_TRUE(w.enabled(command::FindNext));
    EXPECT_TRUE(w.enabled(command::FindPrevious));

    const std::string matches[] = {
        kGems1 + " / Chance 10 - ruby",
        kGems1 + " / Chance 11 - Deep - Pick One Of / Chance 5 - ruby_dust",
        kAlpha + " / Chance 3 - ruby_ring",
        "Treasure Tables / Beta - Pick One Of / Chance 1 - nw_it_ruby",
        "Encounter Tables / Orcs - Pick One Of / Chance 1 - nw_orc_ruby",
    };
    // Typing selected the first match: the tables on the way were never expanded.
    EXPECT_EQ(w.current(), matches[0]);
    EXPECT_TRUE(w.revealed());
    EXPECT_EQ(w.bar->count(), QStringLiteral("1 of 5"));

    auto* next = w.bar->findChild<QToolButton*>(QStringLiteral("findNext"));
    auto* previous = w.bar->findChild<QToolButton*>(QStringLiteral("findPrevious"));
    ASSERT_TRUE(next && previous);
    struct Step {
        const char* how;
        std::function<void()> go;
        int match;
    } steps[] = {
        {"F3", [&] { w.key(&w.tree(), Qt::Key_F3); }, 1},
        {"Enter", [&] { w.key(&w.bar->edit(), Qt::Key_Return); }, 2},
        {"Next button", [&] { QTest::mouseClick(next, Qt::LeftButton); }, 3},
        {"F3 in the bar", [&] { w.key(&w.bar->edit(), Qt::Key_F3); }, 4},
        {"F3 past the last", [&] { w.key(&w.tree(), Qt::Key_F3); }, 0},
        {"Shift+F3 before the first", [&] { w.key(&w.tree(), Qt::Key_F3, Qt::ShiftModifier); }, 4},
        {"Shift+Enter", [&] { w.key(&w.bar->edit(), Qt::Key_Return, Qt::ShiftModifier); }, 3},
        {"Previous button", [&] { QTest::mouseClick(previous, Qt::LeftButton); }, 2},
    };
    for (const Step& s : steps) {
        w.tree().collapseAll();
        s.go();
        EXPECT_EQ(w.current(), matches[s.match]) << s.how;
        EXPECT_TRUE(w.revealed()) << s.how;
        EXPECT_EQ(w.bar->count(), QStringLiteral("%1 of 5").arg(s.match + 1)) << s.how;
    }

    // A longer text keeps the current item while it matches, else moves on.
    QTest::keyClicks(&w.bar->edit(), QStringLiteral("_"));
    QTest::qWait(0);
    EXPECT_EQ(w.current(), matches[2]);
    EXPECT_EQ(w.bar->count(), QStringLiteral("2 of 2"));
    QTest::keyClicks(&w.bar->edit(), QStringLiteral("d"));
    QTest::qWait(0);
    EXPECT_EQ(w.current(), matches[1]);  // no match after it: wrapped around
    EXPECT_EQ(w.bar->count(), QStringLiteral("1 of 1"));
    QTest::keyClicks(&w.bar->edit(), QStringLiteral("x"));
    QTest::qWait(0);
    EXPECT_EQ(w.bar->count(), QStringLiteral("No matches"));
    EXPECT_EQ(w.current(), matches[1]);
    w.bar->edit().clear();
    QTest::qWait(0);
    EXPECT_EQ(w.bar->count(), QString());
    EXPECT_FALSE(w.enabled(command::FindNext));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());

    w.key(&w.bar->edit(), Qt::Key_Escape);
    EXPECT_FALSE(w.bar->isVisible());
    EXPECT_TRUE(w.tree().hasFocus());

    // Esc in the tree closes the bar as well.
    w.window.runCommand(command::Find);
    ASSERT_TRUE(w.bar->isVisible());
    w.tree().setFocus();
    w.key(&w.tree(), Qt::Key_Escape);
    EXPECT_FALSE(w.bar->isVisible());
}

TEST(FindTest, TypingStartsAtTheCurrentItemAndTheCountFollowsTheSelection) {
    Window w;
    w.select({0, 1});  // Beta
    w.window.runCommand(command::Find);
    QTest::keyClicks(&w.bar->edit(), QStringLiteral("ruby"));
    QTest::qWait(0);
    EXPECT_EQ(w.current(), "Treasure Tables / Beta - Pick One Of / Chance 1 - nw_it_ruby");
    EXPECT_EQ(w.bar->count(), QStringLiteral("4 of 5"));
    w.select({0, 1, 1});  // opal, no match
    EXPECT_EQ(w.bar->count(), QStringLiteral("5 matches"));
    w.key(&w.tree(), Qt::Key_F3);
    EXPECT_EQ(w.current(), "Encounter Tables / Orcs - Pick One Of / Chance 1 - nw_orc_ruby");
    // An entry seen under the second reference to its table counts at its own place.
    w.select({0, 0, 1, 0});
    EXPECT_EQ(w.bar->count(), QStringLiteral("1 of 5"));
    // A change of the document is counted at once.
    w.select({0, 1, 1});
    w.dialogs.onEditEntry = [](TableEntry& e) {
        e.Name = "ruby_opal";
        return true;
    };
    w.window.runCommand(command::Properties);
    QTest::qWait(0);
    EXPECT_EQ(w.bar->count(), QStringLiteral("5 of 6"));
}

// The tree greys entries a moment after a change, once a worker has found
// the tables never called; that repaint changes no text, and the list of
// references keeps the row the user is on.
TEST(FindTest, TheReferencesKeepTheirPlaceWhenTheTreeOnlyGreysEntries) {
    Window w;
    QTreeWidget& list = w.panel->list();
    w.select({0, 0, 0});  // Alpha's first reference to Gems
    w.key(&w.tree(), Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    TableTreeModel& model = w.window.treeModel();
    model.labelsChanged();  // an edit confirmed: the greyed entries are worked out again
    QTest::qWait(0);
    w.key(&list, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.deadEntriesPending(); }, 10000));
    QTest::qWait(0);
    w.key(&list, Qt::Key_Return);
    EXPECT_EQ(w.current(), kAlpha + " / Chance 2 - Gems - Pick One Of");
}

TEST(FindTest, FindReferencesListsEachReferenceAndActivatingOneSelectsIt) {
    Window w;
    QTreeWidget& list = w.panel->list();
    w.select({0, 0, 0});  // Alpha's first reference to Gems
    EXPECT_FALSE(w.panel->isVisible());
    w.key(&w.tree(), Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_TRUE(w.panel->isVisible());
    EXPECT_EQ(w.panel->windowTitle(), QStringLiteral("References"));
    EXPECT_EQ(w.panel->summary(), QStringLiteral("2 references to Gems"));
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("Alpha"));
    EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("Chance 2 - Gems - Pick One Of"));
    EXPECT_TRUE(list.hasFocus());

    // By keyboard: Down, Enter.
    w.tree().collapseAll();
    w.key(&list, Qt::Key_Down);
    w.key(&list, Qt::Key_Return);
    EXPECT_EQ(w.current(), kAlpha + " / Chance 2 - Gems - Pick One Of");
    EXPECT_TRUE(w.revealed());
    EXPECT_TRUE(w.tree().hasFocus());

    // A table seen only inside another such table: its reference stands under
    // the referring table's own place. By mouse: a double-click.
    w.select({0, 0, 0, 1});  // Gems' reference to Deep
    w.window.runCommand(command::FindReferences);
    EXPECT_EQ(w.panel->summary(), QStringLiteral("1 reference to Deep"));
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Gems"));
    w.tree().collapseAll();
    w.select({1});
    const QPoint at = list.visualItemRect(list.topLevelItem(0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w.current(), kGems1 + " / Chance 11 - Deep - Pick One Of");
    EXPECT_TRUE(w.revealed());

    // A table nobody refers to says so.
    w.select({0, 1});
    w.window.runCommand(command::FindReferences);
    EXPECT_EQ(w.panel->summary(), QStringLiteral("No references to Beta"));
    EXPECT_EQ(list.topLevelItemCount(), 0);

    // The list follows the document: a deleted reference leaves it, and the
    // rows after it still select their own references.
    w.select({0, 0, 0});
    w.window.runCommand(command::FindReferences);
    w.window.runCommand(command::Delete);
    QTest::qWait(0);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("Chance 2 - Gems - Pick One Of"));
    w.select({1});
    w.key(&list, Qt::Key_Return);
    EXPECT_EQ(w.current(), kAlpha + " / Chance 2 - Gems - Pick One Of");
    // A new document has no such table.
    MessageBoxes::script({Answer::No});  // do not save the changes
    w.window.runCommand(command::New);
    QTest::qWait(0);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(w.panel->summary(), QStringLiteral("No references to Gems"));
}

TEST(FindTest, GoToTableSelectsTheTablesOwnRow) {
    Window w;
    struct Case {
        const char* what;
        std::initializer_list<int> reference;
        std::string ownRow;
    } cases[] = {
        {"a table shown at its root", {0, 1, 2}, "Treasure Tables / Keys - Pick One Of"},
        {"a table shown inside references: its first", {0, 0, 1}, kGems1},
        {"nested inside references", {0, 0, 1, 1}, kGems1 + " / Chance 11 - Deep - Pick One Of"},
    };
    for (const Case& c : cases) {
        w.select(c.reference);
        w.tree().collapseAll();
        w.key(&w.tree(), Qt::Key_F12);
        EXPECT_EQ(w.current(), c.ownRow) << c.what;
        EXPECT_TRUE(w.revealed()) << c.what;
    }
}

TEST(FindTest, WhereUsedAppliesToTablesAndReferencesWithATarget) {
    Window w;
    struct Case {
        const char* what;
        std::initializer_list<int> path;
        bool references, goTo;
    } cases[] = {
        {"root", {0}, false, false},
        {"table", {0, 0}, true, false},
        {"reference", {0, 0, 0}, true, true},
        {"item", {0, 0, 2}, false, false},
        {"profile table", {3, 0}, true, false},
    };
    for (const Case& c : cases) {
        w.select(c.path);
        EXPECT_EQ(w.enabled(command::FindReferences), c.references) << c.what;
        EXPECT_EQ(w.enabled(command::GoToTable), c.goTo) << c.what;
        EXPECT_TRUE(w.enabled(command::Find)) << c.what;
    }
    // A reference whose target is gone.
    w.select({0, 1, 2});
    auto* ref = static_cast<TableRefEntry*>(w.window.treeModel().nodeAt(w.tree().currentIndex()));
    ref->Name = "Nowhere";
    EXPECT_FALSE(w.enabled(command::FindReferences));
    EXPECT_FALSE(w.enabled(command::GoToTable));
    ref->Name = "Keys";
}

// With LOOTFORGE_SHOTS set to a folder, saves a picture of the window there.
TEST(FindTest, ScreenshotOfTheFindBarAndReferences) {
    Window w;
    w.window.resize(720, 520);
    w.select({0, 0, 0});
    w.window.runCommand(command::FindReferences);
    w.window.runCommand(command::Find);
    QTest::keyClicks(&w.bar->edit(), QStringLiteral("ruby"));
    QTest::qWait(0);
    w.key(&w.tree(), Qt::Key_F3);
    QTest::qWait(50);
    const QPixmap shot = w.window.grab();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (folder.isEmpty()) return;
    shot.save(folder + QStringLiteral("/find-bar.png"));
    auto* edit = w.window.findChild<QMenu*>(QStringLiteral("editMenu"));
    ASSERT_TRUE(edit);
    w.window.refreshCommandStates();
    edit->adjustSize();
    edit->grab().save(folder + QStringLiteral("/edit-menu.png"));
    w.bar->edit().clear();
    QTest::qWait(0);
    w.bar->grab().save(folder + QStringLiteral("/find-bar-empty.png"));
}

}  // namespace
