// The main window driven through its real widgets: menus, enabling rules,
// shortcuts, the tree's context menu and Delete key, the save prompt on
// close, and Edit commands that change a table shown in several places.

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>

#include "QtTestPrinters.h"
#include "WindowFixture.h"
#include "TempDir.h"
#include "model/Entries.h"
#include "ui/window/Commands.h"
#include "ui/FileDialogs.h"
#include "ui/window/MainToolBar.h"
#include "ui/window/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"
#include "ui/odds/DropOddsPanel.h"
#include "ui/window/UndoHistory.h"
#include "ui/window/WindowPlacement.h"

using namespace lootforge;
using namespace lootforge::ui;
using lootforge::test::crlf;
using lootforge::test::lootGemsTwiceCoins;
using lootforge::test::MapSettings;
using lootforge::test::ScriptedDialogs;

namespace {


struct Window : lootforge::test::WindowFixture {
    void load() { ASSERT_TRUE(window.document().loadDocumentFrom(lootGemsTwiceCoins(), "test.xml")); }
};

std::vector<std::string> menuTexts(QMenu* menu) {
    std::vector<std::string> out;
    for (QAction* a : menu->actions())
        out.push_back(a->isSeparator() ? "-" : a->menu() ? a->menu()->title().toStdString() : a->text().toStdString());
    return out;
}

TEST(MainWindowTest, HasTheMenusOfThePartInOrder) {
    Window w;
    const auto menus = w.window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menuTexts(menus[0]->menu()),
              (std::vector<std::string>{"&New", "&Open...", "&Save", "Save &As...", "&Close", "-",
                                        "&Export Script...", "-", "Recent &Files", "-", "E&xit"}));
    const std::vector<std::string> edit{"Cu&t", "&Copy", "&Paste", "&Duplicate", "-", "Insert New In...", "Insert New After...", "Insert Table...", "-",
                                        "P&roperties...", "&Table Properties...", "-", "Move Up", "Move Down",
                                        "-", "Delete"};
    // The Edit menu: Undo and Redo, the Edit commands, Find, then where used;
    // the context menu has the Edit commands and where used.
    const std::vector<std::string> whereUsed{"-", "Find &References", "&Go to Table"};
    std::vector<std::string> editMenu{"&Undo", "&Redo", "-"};
    editMenu.insert(editMenu.end(), edit.begin(), edit.end());
    for (const char* t : {"-", "&Find...", "Find &Next", "Find Pre&vious"}) editMenu.push_back(t);
    editMenu.insert(editMenu.end(), whereUsed.begin(), whereUsed.end());
    EXPECT_EQ(menuTexts(menus[1]->menu()), editMenu);
    std::vector<std::string> treeMenu = edit;
    treeMenu.insert(treeMenu.end(), whereUsed.begin(), whereUsed.end());
    EXPECT_EQ(menuTexts(&w.window.treeContextMenu()), treeMenu);
    EXPECT_EQ(menus[2]->text(), QStringLiteral("&View"));
    EXPECT_EQ(menuTexts(menus[2]->menu()), (std::vector<std::string>{"Drop Odds", "References", "-", "Check &Blueprints Against..."}));
    EXPECT_EQ(menuTexts(menus[3]->menu()), (std::vector<std::string>{"&About ..."}));
    // No recent files yet: one disabled "(empty)".
    QMenu* recent = menus[0]->menu()->actions()[8]->menu();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("(empty)"));
    EXPECT_FALSE(recent->actions()[0]->isEnabled());
    // The status tip and tooltip come from the command's string.
    QAction* props = w.window.actions().action(command::Properties);
    EXPECT_EQ(props->statusTip(), QStringLiteral("View the selected item's properties"));
    EXPECT_EQ(props->toolTip(), QStringLiteral("Properties"));
}

TEST(MainWindowTest, EnablesEachCommandByTheSelectedNode) {
    Window w;
    w.load();
    using V = std::vector<int>;
    const V edits{command::InsertNewIn, command::InsertNewAfter, command::InsertTable, command::Properties,
                  command::TableProperties, command::MoveUp, command::MoveDown, command::Delete};
    struct Case {
        const char* what;
        std::initializer_list<int> path;
        V enabled;
    } cases[] = {
        {"treasure root", {0}, {command::InsertTable}},
        {"profile root", {3}, {}},
        {"global table at its root", {0, 1},
         {command::InsertNewIn, command::InsertTable, command::TableProperties, command::Delete}},
        {"unreferenced table", {0, 0},
         {command::InsertNewIn, command::InsertTable, command::TableProperties, command::Delete}},
        {"first reference", {0, 1, 0},
         {command::InsertNewIn, command::InsertNewAfter, command::InsertTable, command::Properties,
          command::TableProperties, command::MoveDown, command::Delete}},
        {"entry under a reference, last", {0, 1, 0, 1},
         {command::InsertNewAfter, command::InsertTable, command::Properties, command::MoveUp, command::Delete}},
        {"profile table", {3, 0}, {command::InsertNewIn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.select(c.path);
        V on;
        for (int id : edits)
            if (w.enabled(id)) on.push_back(id);
        EXPECT_EQ(on, c.enabled);
    }
    EXPECT_FALSE(w.enabled(command::Save));
    EXPECT_TRUE(w.enabled(command::SaveAs));
}

TEST(MainWindowTest, CtrlSSavesAnUntitledDocumentThroughSaveAsWhileSaveIsDisabled) {
    Window w;
    lootforge::test::TempDir dir;
    const QString path = QString::fromStdString(dir.path() + "/saved.xml");
    FileDialogs::addPath(path);
    ASSERT_FALSE(w.enabled(command::Save));
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(&w.window.tree(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileDialogs::askedCount(), 1);
    EXPECT_EQ(w.window.document().path, path.toStdString());
    // The file is in the recent list and its menu.
    EXPECT_EQ(w.window.recentFiles().size(), 1u);
    EXPECT_EQ(w.settings.strings["Recent Document List/Document1"], path.toStdString());
}

// While Save is enabled Ctrl+S is its own key; the window's steps back, so
// that one press saves once.
TEST(MainWindowTest, CtrlSSavesOnceWhileSaveIsEnabled) {
    Window w;
    lootforge::test::TempDir dir;
    const QString path = QString::fromStdString(dir.path() + "/saved.xml");
    FileDialogs::addPath(path);
    w.window.document().modified = true;
    w.window.refreshCommandStates();
    ASSERT_TRUE(w.enabled(command::Save));
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(&w.window.tree(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileDialogs::askedCount(), 1);
    EXPECT_EQ(w.window.document().path, path.toStdString());
    EXPECT_FALSE(w.enabled(command::Save));
}

// Open on a named pipe that nobody writes to: the window does not wait for a
// writer, and the box names the file and the reason below its message.
TEST(MainWindowTest, OpeningAPipeIsRefusedAtOnceNamingTheFileAndWhy) {
    Window w;
    w.load();
    lootforge::test::TempDir dir;
    const std::string fifo = dir.path() + "/pipe.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = dir.path() + "/missing.xml";
    for (const std::string& path : {fifo, missing}) {
        MessageBoxes::clearLog();
        MessageBoxes::script({Answer::Ok});
        FileDialogs::addPath(QString::fromStdString(path));
        w.window.runCommand(command::Open);
        ASSERT_EQ(MessageBoxes::shownTexts().size(), 1) << path;
        EXPECT_EQ(MessageBoxes::shownTexts()[0], QStringLiteral("Unable to open the specified file."));
        EXPECT_EQ(MessageBoxes::shownInformativeTexts()[0].toStdString(),
                  path + (path == fifo ? ": not a regular file" : ": No such file or directory"));
        EXPECT_EQ(MessageBoxes::unexpectedCount(), 0);
        EXPECT_EQ(w.window.document().path, "");
    }

    // What the user sees.
    const auto box = MessageBoxes::create(&w.window, QStringLiteral("Unable to open the specified file."),
                                          Buttons::Ok, MessageIcon::Warning,
                                          QString::fromStdString(fifo + ": not a regular file"));
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    if (!folder.isEmpty()) box->grab().save(folder + QStringLiteral("/open-failed.png"));
    box->close();
}

TEST(MainWindowTest, ClosingAChangedDocumentAsksAndCancelKeepsTheWindow) {
    Window w;
    w.window.document().modified = true;
    MessageBoxes::script({Answer::Cancel});
    EXPECT_FALSE(w.window.close());
    EXPECT_TRUE(w.window.isVisible());
    MessageBoxes::script({Answer::No});
    EXPECT_TRUE(w.window.close());
    EXPECT_EQ(MessageBoxes::shownTexts().size(), 2);
    EXPECT_TRUE(w.settings.strings.count("WindowPlacement2"));
}

TEST(MainWindowTest, AnEntryInsertedInATableShownTwiceAppearsInBothPlaces) {
    Window w;
    w.load();
    w.select({0, 1, 1, 0});  // expands Loot's second reference to Gems
    w.dialogs.onCreateEntry = [](Table& t) {
        auto e = std::make_unique<ItemEntry>(&t);
        e->Name = "pearl";
        e->DecisionKey = 7;
        return e;
    };
    w.select({0, 1, 0, 0});  // ruby, under the first reference
    w.window.runCommand(command::InsertNewAfter);
    EXPECT_EQ(w.dialogs.calls.back(), "create in Gems");
    auto& model = w.window.treeModel();
    const QModelIndex loot = model.index(1, 0, model.rootIndex(TableType::Treasure));
    for (int ref = 0; ref < 2; ++ref) {
        const QModelIndex r = model.index(ref, 0, loot);
        ASSERT_EQ(model.rowCount(r), 3);
        EXPECT_EQ(w.label(model.index(1, 0, r)), "Chance 7 - pearl");
    }
    EXPECT_TRUE(w.window.document().modified);
    EXPECT_TRUE(w.enabled(command::Save));
}

TEST(MainWindowTest, DeleteKeyDeletesWhereDeleteAppliesAndNowhereElse) {
    Window w;
    w.load();
    w.select({0});  // a root is never deleted
    QTest::keyClick(&w.window.tree(), Qt::Key_Delete);
    EXPECT_EQ(w.window.document().tables().size(), 4u);
    w.select({0, 0});  // Coins, unreferenced
    QTest::keyClick(&w.window.tree(), Qt::Key_Delete);
    EXPECT_EQ(w.window.document().tables().size(), 3u);
    EXPECT_EQ(w.window.treeModel().rowCount(w.window.treeModel().rootIndex(TableType::Treasure)), 1);
}

TEST(MainWindowTest, TablePropertiesOfADanglingReferenceSaysSo) {
    Window w;
    w.load();
    w.select({0, 1, 0});
    auto* ref = static_cast<TableRefEntry*>(w.window.treeModel().nodeAt(w.window.tree().currentIndex()));
    ASSERT_TRUE(ref);
    ref->Name = "Nowhere";  // as a file with a dangling reference would have it
    MessageBoxes::script({Answer::Ok});
    w.window.runCommand(command::TableProperties);
    ASSERT_EQ(MessageBoxes::shownTexts().size(), 1);
    EXPECT_EQ(MessageBoxes::shownTexts()[0], QStringLiteral("The table name specified doesn't reference a valid table."));
    ref->Name = "Gems";
}

TEST(MainWindowTest, RightClickSelectsTheItemUnderThePointer) {
    Window w;
    w.load();
    auto& tree = w.window.tree();
    const QModelIndex encounter = w.window.treeModel().rootIndex(TableType::Encounter);
    const QPoint at = tree.visualRect(encounter).center();
    QTest::mousePress(tree.viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(tree.currentIndex(), encounter);
    EXPECT_TRUE(w.window.treeContextMenu().isVisible());
    w.window.treeContextMenu().close();
    QTest::mouseRelease(tree.viewport(), Qt::RightButton, {}, at);
}

TEST(MainWindowTest, StartsWithTheDefaultToolbarAndShowsReady) {
    Window w;
    const std::vector<int> layout{57600, 57601, 57603, 0, 40006, 40010, 40016, 0, 40001, 40003, 0, 40004,
                                  0,     40013, 40014};
    EXPECT_EQ(w.window.toolBar().buttonLayout(), layout);
    EXPECT_EQ(w.window.toolBar().options(), (ToolbarOptions{1, 1}));
    EXPECT_EQ(w.window.toolBar().iconSize(), QSize(24, 24));
    EXPECT_EQ(w.window.toolBar().toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    auto* ready = w.window.statusBar()->findChild<QWidget*>(QStringLiteral("readyLabel"));
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->isVisible());
    w.window.statusBar()->showMessage(QStringLiteral("x"));
    EXPECT_FALSE(ready->isVisible());  // a status text takes its place
    w.window.statusBar()->clearMessage();
    EXPECT_TRUE(ready->isVisible());
}

}  // namespace

namespace {

// With LOOTFORGE_SHOTS set to a folder, saves a picture of the window there.
TEST(MainWindowTest, ScreenshotOfTheWindow) {
    Window w;
    w.load();
    w.window.resize(960, 560);
    w.select({0, 1, 0, 0});
    w.select({0, 1});  // Loot, whose odds the panel shows
    QApplication::processEvents();  // the panel catches up
    const QPixmap shot = w.window.grab();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (!folder.isEmpty()) shot.save(folder + QStringLiteral("/main-window.png"));

    // The Edit menu after a delete: Undo names the step.
    w.select({0, 0});
    w.window.runCommand(command::Delete);
    QMenu* edit = w.window.menuBar()->actions()[1]->menu();
    edit->popup(w.window.mapToGlobal(QPoint(40, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    EXPECT_EQ(edit->actions()[0]->text(), QStringLiteral("&Undo Delete"));
    if (!folder.isEmpty()) edit->grab().save(folder + QStringLiteral("/edit-menu.png"));
    edit->close();
}

}  // namespace

namespace {

TEST(MainWindowTest, CustomizedToolbarIsStoredAndUsedAtTheNextStart) {
    MapSettings settings;
    {
        ScriptedDialogs dialogs;
        MainWindow window(settings, dialogs);
        dialogs.nextToolbar = ToolbarChoice{{40004, 0, 57664, 99999}, ToolbarOptions{2, 0}};
        window.actions().action(command::Customize)->trigger();  // as the toolbar's context menu does
        EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"customize"}));
        EXPECT_EQ(window.toolBar().buttonLayout(), (std::vector<int>{40004, 0, 57664}));
        EXPECT_EQ(window.toolBar().toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_EQ(window.toolBar().iconSize(), QSize(16, 16));
    }
    EXPECT_EQ(settings.strings["TBButtons"], "40004,0,57664");
    EXPECT_EQ(settings.numbers["TBTextStyle"], 2);
    EXPECT_EQ(settings.numbers["TBIconStyle"], 0);
    ScriptedDialogs dialogs;
    MainWindow again(settings, dialogs);
    EXPECT_EQ(again.toolBar().buttonLayout(), (std::vector<int>{40004, 0, 57664}));
    EXPECT_EQ(again.toolBar().options(), (ToolbarOptions{2, 0}));

    // Every button taken off: the default buttons come back, and are stored.
    dialogs.nextToolbar = ToolbarChoice{{0, 0}, ToolbarOptions{2, 0}};
    again.actions().action(command::Customize)->trigger();
    EXPECT_EQ(again.toolBar().buttonLayout(), defaultToolbarLayout());
    EXPECT_EQ(again.toolBar().actions().size(), static_cast<qsizetype>(defaultToolbarLayout().size()));
    EXPECT_EQ(settings.strings["TBButtons"], kDefaultToolbarLayout);
}

TEST(MainWindowTest, StoredToolbarLayoutsAsThePartReadsThem) {
    struct Case {
        const char* stored;
        std::vector<int> layout;
    } cases[] = {
        {"0", defaultToolbarLayout()},  // separators alone: as if missing
        {"0,0,12345,0", defaultToolbarLayout()},
        {"57600,12345,40004", {57600, 40004}},
        {"57600,4x", defaultToolbarLayout()},
    };
    for (const Case& c : cases) {
        MapSettings settings;
        settings.strings["TBButtons"] = c.stored;
        ScriptedDialogs dialogs;
        MainWindow window(settings, dialogs);
        EXPECT_EQ(window.toolBar().buttonLayout(), c.layout) << c.stored;
    }
}

}  // namespace

namespace {

// A new reference to a table shown at its root takes the table from there:
// from now on it is seen only inside the reference, whose item shows its entries.
TEST(MainWindowTest, ANewReferenceTakesItsTargetFromTheRoot) {
    Window w;
    w.load();
    TableDocument& doc = w.window.document();
    doc.insertEntry(*doc.findTable("Coins", TableType::Treasure),
                    std::make_unique<GoldEntry>(doc.findTable("Coins", TableType::Treasure)));
    w.dialogs.onCreateEntry = [&doc](Table& t) -> std::unique_ptr<TableEntry> {
        auto ref = std::make_unique<TableRefEntry>(&t);
        if (!doc.assignReference(*ref, "Coins")) return nullptr;
        return ref;
    };
    w.select({0, 1, 0});  // expands Loot
    w.select({0, 1});
    w.window.runCommand(command::InsertNewIn);
    auto& model = w.window.treeModel();
    const QModelIndex treasure = model.rootIndex(TableType::Treasure);
    ASSERT_EQ(model.rowCount(treasure), 1);
    EXPECT_EQ(w.label(model.index(0, 0, treasure)), "Loot - Pick One Of");
    const QModelIndex ref = model.index(2, 0, model.index(0, 0, treasure));
    EXPECT_EQ(w.label(ref), "Chance 0 - Coins - Pick One Of");
    w.select({0, 0, 2, 0});
    EXPECT_EQ(model.rowCount(ref), 1);
    EXPECT_EQ(doc.findTable("Coins", TableType::Treasure)->referenceCount, 1);
}

}  // namespace

namespace {

// Remembers, for each row the tree paints, whether the view drew it with an
// expand arrow (the view's own idea of "has children", kept from layout).
class BranchRecorder : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorBranch && (option->state & State_Item))
            arrows_[option->rect.top()] = (option->state & State_Children) != 0;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Paints the tree and tells whether the row of `index` shows an arrow.
    bool arrowShown(QTreeView& tree, const QModelIndex& index) {
        arrows_.clear();
        tree.viewport()->grab();
        const auto it = arrows_.find(tree.visualRect(index).top());
        EXPECT_NE(it, arrows_.end()) << "row not painted";
        return it != arrows_.end() && it->second;
    }

private:
    mutable std::map<int, bool> arrows_;
};

// Loot (global) refers to Gems and to Empty; Empty is global too, so it is
// also shown at its root; Spare stands alone. Empty and Spare have no entries.
const std::string kEmptyTables = crlf({
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<lootforge-data>",
    " <Table>", "  <Name>Loot</Name>", "  <Command>1</Command>", "  <Global>1</Global>",
    "  <TableType>0</TableType>", "  <Number>100</Number>",
    "  <TableRef>", "   <Chance>1</Chance>", "   <Name>Gems</Name>", "  </TableRef>",
    "  <TableRef>", "   <Chance>2</Chance>", "   <Name>Empty</Name>", "  </TableRef>",
    " </Table>",
    " <Table>", "  <Name>Gems</Name>", "  <Command>1</Command>", "  <TableType>0</TableType>",
    "  <Item>", "   <Chance>10</Chance>", "   <Name>ruby</Name>", "  </Item>",
    " </Table>",
    " <Table>", "  <Name>Empty</Name>", "  <Command>1</Command>", "  <Global>1</Global>",
    "  <TableType>0</TableType>", "  <Number>101</Number>",
    " </Table>",
    " <Table>", "  <Name>Spare</Name>", "  <Command>1</Command>", "  <TableType>0</TableType>",
    " </Table>",
    "</lootforge-data>",
});

// The view keeps whether a row has children from when it laid the row out;
// a table that gets its first entry must tell it, in every place it shows,
// also where it was never expanded.
TEST(MainWindowTest, ATableThatGetsItsFirstEntryShowsAnExpandArrowEverywhere) {
    BranchRecorder style;
    Window w;
    ASSERT_TRUE(w.doc().loadDocumentFrom(kEmptyTables, "test.xml"));
    auto& tree = w.window.tree();
    tree.setStyle(&style);
    auto& model = w.model();
    w.select({0, 1, 0});  // Loot expanded: its references to Gems and Empty, both collapsed
    const QModelIndex treasure = model.rootIndex(TableType::Treasure);
    const QModelIndex emptyAtRoot = model.index(0, 0, treasure);
    const QModelIndex loot = model.index(1, 0, treasure);
    const QModelIndex spare = model.index(2, 0, treasure);
    const QModelIndex emptyRef = model.index(1, 0, loot);
    ASSERT_EQ(w.label(emptyAtRoot), "Empty - Pick One Of");
    ASSERT_EQ(w.label(spare), "Spare - Pick One Of");
    ASSERT_EQ(w.label(emptyRef), "Chance 2 - Empty - Pick One Of");
    EXPECT_TRUE(style.arrowShown(tree, model.index(0, 0, loot)));  // the reference to Gems
    EXPECT_FALSE(style.arrowShown(tree, emptyAtRoot));
    EXPECT_FALSE(style.arrowShown(tree, emptyRef));

    // Insert New In, as the command runs it.
    w.select({0, 0});
    w.dialogs.onCreateEntry = [](Table& t) {
        auto e = std::make_unique<ItemEntry>(&t);
        e->Name = "pearl";
        return e;
    };
    w.window.runCommand(command::InsertNewIn);
    EXPECT_TRUE(style.arrowShown(tree, emptyAtRoot));
    EXPECT_TRUE(style.arrowShown(tree, emptyRef));

    // Straight into the document, with no command around it.
    Table& spareTable = *w.doc().findTable("Spare", TableType::Treasure);
    w.doc().insertEntry(spareTable, std::make_unique<GoldEntry>(&spareTable));
    EXPECT_TRUE(style.arrowShown(tree, spare));

    // The last entry gone: the arrows go too.
    Table& emptyTable = *w.doc().findTable("Empty", TableType::Treasure);
    ASSERT_TRUE(w.doc().deleteEntry(*emptyTable.entries.front(), false));
    EXPECT_FALSE(style.arrowShown(tree, emptyAtRoot));
    EXPECT_FALSE(style.arrowShown(tree, emptyRef));
    tree.setStyle(nullptr);
}

// The title names the document and shows "*" while it differs from its file.
TEST(MainWindowTest, TheTitleNamesTheDocumentAndItsState) {
    lootforge::test::TempDir dir;
    Window w;
    auto shown = [&w] { return w.window.windowHandle()->title(); };
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Untitled[*] - Lootforge Editor"));
    EXPECT_EQ(shown(), QStringLiteral("Untitled - Lootforge Editor"));

    const QString path = QString::fromStdString(dir.path() + "/hoard.xml");
    FileDialogs::addPath(path);
    w.window.runCommand(command::SaveAs);
    EXPECT_EQ(shown(), QStringLiteral("hoard.xml - Lootforge Editor"));
    EXPECT_EQ(w.window.windowFilePath(), path);

    w.select({0});
    w.dialogs.onEditTable = [](Table& t, bool) {
        t.Name = "Hoard";
        return true;
    };
    w.window.runCommand(command::InsertTable);
    EXPECT_EQ(shown(), QStringLiteral("hoard.xml* - Lootforge Editor"));
    w.window.history().undoAction()->trigger();
    EXPECT_EQ(shown(), QStringLiteral("hoard.xml - Lootforge Editor"));
    w.window.history().redoAction()->trigger();
    EXPECT_EQ(shown(), QStringLiteral("hoard.xml* - Lootforge Editor"));
    w.window.runCommand(command::Save);
    EXPECT_EQ(shown(), QStringLiteral("hoard.xml - Lootforge Editor"));

    w.window.runCommand(command::New);
    EXPECT_EQ(shown(), QStringLiteral("Untitled - Lootforge Editor"));
    EXPECT_EQ(w.window.windowFilePath(), QString());
}

TEST(MainWindowTest, FirstStartFrameSuitsTheScreen) {
    struct Case {
        QRect available, frame;
    } cases[] = {
        {{0, 0, 1920, 1080}, {320, 180, 1280, 720}},  // two thirds each way
        {{0, 0, 3840, 2160}, {640, 360, 2560, 1440}},
        {{0, 0, 1280, 800}, {140, 50, 1000, 700}},     // at least 1000 x 700
        {{0, 0, 800, 600}, {0, 0, 800, 600}},          // where the screen allows
        {{1920, 32, 1366, 736}, {2103, 50, 1000, 700}},  // a second screen under a panel
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::firstStartFrame(c.available), c.frame) << testing::PrintToString(c.available);
}

// A first start on an empty profile opens at a size that suits the screen,
// the tree taking most of the width beside the Drop Odds panel; a stored
// placement still wins. With LOOTFORGE_SHOTS set, saves first-start.png.
TEST(MainWindowTest, FirstStartOnAnEmptyProfileIsRoomyAndAStoredPlacementWins) {
    ScriptedDialogs dialogs;
    {
        MapSettings empty;
        MainWindow window(empty, dialogs);
        window.restorePlacement();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        const QRect available = window.screen()->availableGeometry();
        EXPECT_EQ(window.frameGeometry(), WindowPlacement::firstStartFrame(available));
        EXPECT_TRUE(window.oddsPanel().isVisible());
        EXPECT_GT(window.tree().width(), window.width() / 2);
        const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
        if (!folder.isEmpty()) window.grab().save(folder + QStringLiteral("/first-start.png"));
    }
    MapSettings stored;
    stored.strings["WindowPlacement2"] = "0 1 -1 -1 -1 -1 40 30 760 690";
    MainWindow window(stored, dialogs);
    window.restorePlacement();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry(), QRect(40, 30, 720, 660));
    QApplication::processEvents();
    EXPECT_GT(window.tree().width(), window.width() / 2);
}

}  // namespace
