// The Drop Odds dock in the main window: it follows the tree's selection,
// the character fields and the document, shows circles as a message, copies
// exactly what lootforge-cli odds --format csv prints, and the tree greys
// entries that can never act.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QPalette>
#include <QProcess>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "MapSettings.h"
#include "QtTestPrinters.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "game/BlueprintIndex.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "ui/odds/CharacterFields.h"
#include "ui/window/Commands.h"
#include "ui/odds/DropOddsPanel.h"
#include "ui/window/MainWindow.h"
#include "ui/odds/OddsChart.h"
#include "ui/odds/OddsTableModel.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;
using namespace lootforge::ui;
using lootforge::test::MapSettings;
using lootforge::test::ScriptedDialogs;
using lootforge::test::TempDir;

namespace {

std::string table(const std::string& name, int type, int mode, const std::string& body, bool global = false) {
    return "<Table><Name>" + name + "</Name><TableType>" + std::to_string(type) + "</TableType>" +
           (global ? "<Global>1</Global><Number>100</Number>" : "") + "<Command>" + std::to_string(mode) +
           "</Command>" + body + "</Table>\r\n";
}

std::string entry(const std::string& kind, const std::string& name, int chance, const std::string& more = {}) {
    return "<" + kind + "><Chance>" + std::to_string(chance) + "</Chance>" +
           (name.empty() ? "" : "<Name>" + name + "</Name>") + more + "</" + kind + ">";
}

// Hoard (global, several picks) calls Gems, ByClass and Weapons and drops
// 3d6 gold and one to three torches; Camp spawns goblins; Loop and Back call each other.
// Gems' glass weighs nothing, so it never drops; Weapons calls Attic after
// an "Any" entry, so Attic is exported but never called.
const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<lootforge-data>\r\n" +
    table("Hoard", 0, 2,
          entry("TableRef", "Gems", 50) + entry("TableRef", "ByClass", 100) + entry("TableRef", "Weapons", 80) +
              entry("Gold", "", 100, "<Count>3</Count><Die>6</Die>") +
              entry("Item", "nw_it_torch", 100, "<Count>1</Count><Range>3</Range>"),
          true) +
    table("Gems", 0, 1, entry("Item", "ruby", 10) + entry("Item", "opal", 20) + entry("Item", "glass", 0)) +
    table("ByClass", 0, 9, entry("Item", "nw_wswls001", 5) + entry("Item", "nw_wmgwn001", 11) + entry("Item", "nw_it_gem", 0)) +
    table("Weapons", 0, 7, entry("Item", "nw_wswdg001", 5) + entry("Item", "nw_wblcl001", 3) + entry("Item", "nw_it_arrow", 0) +
                                 entry("TableRef", "Attic", 0)) +
    table("Attic", 0, 1, entry("Item", "nw_it_key", 1)) +
    table("Camp", 1, 2,
          entry("Encounter", "nw_goblina", 60, "<Count>2</Count><Range>3</Range>") + entry("Encounter", "nw_goblinb", 30),
          true) +
    table("Loop", 0, 1, entry("TableRef", "Back", 1), true) + table("Back", 0, 1, entry("TableRef", "Loop", 1)) +
    "</lootforge-data>\r\n";

// Runs the event loop until every Drop Odds panel has shown the figures of
// its latest request and every tree knows which tables are never called
// (both are worked out on worker threads).
void settle() {
    QCoreApplication::processEvents();
    QDeadlineTimer deadline(60000);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (DropOddsPanel* panel : top->findChildren<DropOddsPanel*>())
            while (panel->busy() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        for (TableTreeModel* model : top->findChildren<TableTreeModel*>())
            while (model->deadEntriesPending() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    QCoreApplication::processEvents();
}

// C0 -> C1 -> ... -> C(depth - 1), one reference each, C0 global, an item at the end.
std::string chainDocument(int depth) {
    std::string out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<lootforge-data>\r\n";
    for (int i = 0; i < depth; ++i)
        out += table("C" + std::to_string(i), 0, 1,
                     i + 1 < depth ? entry("TableRef", "C" + std::to_string(i + 1), 1) : entry("Item", "bottom", 1),
                     i == 0);
    return out + "</lootforge-data>\r\n";
}

struct Window {
    Window() : window(settings, dialogs) {
        window.resize(1000, 650);
        window.show();
        EXPECT_TRUE(window.document().loadDocumentFrom(kDocument, "hoard.xml"));
        settle();
    }
    ~Window() { window.document().modified = false; }

    DropOddsPanel& panel() { return window.oddsPanel(); }
    CharacterFields& fields() { return panel().characterFields(); }

    // The index of table `name` under its root, the root expanded.
    QModelIndex tableIndex(const std::string& name, TableType type = TableType::Treasure) {
        TableTreeModel& model = window.treeModel();
        const QModelIndex root = model.rootIndex(type);
        if (model.canFetchMore(root)) model.fetchMore(root);
        window.tree().expand(root);
        for (int row = 0; row < model.rowCount(root); ++row) {
            const Table* table = model.nodeAt(model.index(row, 0, root))->asTable();
            if (table && table->Name == name) return model.index(row, 0, root);
        }
        ADD_FAILURE() << "no table " << name;
        return {};
    }
    // The index of entry `row` of an item, the item expanded.
    QModelIndex child(const QModelIndex& parent, int row) {
        TableTreeModel& model = window.treeModel();
        if (model.canFetchMore(parent)) model.fetchMore(parent);
        window.tree().expand(parent);
        return model.index(row, 0, parent);
    }
    // Hoard's reference in row 0 (Gems), 1 (ByClass) or 2 (Weapons): those
    // tables are shown only through it.
    QModelIndex reference(int row) { return child(tableIndex("Hoard"), row); }
    void select(const QModelIndex& index) {
        window.tree().setCurrentIndex(index);
        settle();
    }

    MapSettings settings;
    ScriptedDialogs dialogs;
    MainWindow window;
};

// The Outcome column from the top of the table down, as shown (sorted).
QStringList column(QTableView& view, int col) {
    QStringList out;
    for (int row = 0; row < view.model()->rowCount(); ++row) out << view.model()->index(row, col).data().toString();
    return out;
}

TEST(DropOddsPanelTest, FollowsTheSelectedTableOrReferenceAndHintsOtherwise) {
    Window w;
    EXPECT_EQ(w.panel().objectName(), QStringLiteral("dropOddsDock"));
    EXPECT_TRUE(w.panel().isVisible());
    EXPECT_EQ(w.window.dockWidgetArea(&w.panel()), Qt::RightDockWidgetArea);
    // After loading the Treasure Tables root is selected: no table.
    EXPECT_TRUE(w.panel().message().startsWith(QStringLiteral("Select a treasure"))) << w.panel().message().toStdString();
    EXPECT_EQ(w.panel().csv(), QString());

    const QModelIndex hoard = w.tableIndex("Hoard");
    w.select(hoard);
    EXPECT_EQ(w.panel().message(), QString());
    EXPECT_EQ(w.panel().heading(), QStringLiteral("One call of Hoard"));
    const QStringList outcomes = column(w.panel().oddsTable(), OddsTableModel::Outcome);
    for (const char* name : {"ruby", "opal", "nw_it_torch", "nw_it_gem", "Gold (3 to 18)", "Gems", "Weapons"})
        EXPECT_TRUE(outcomes.contains(QLatin1String(name))) << name << " in " << outcomes.join(',').toStdString();
    // Gold always drops, so it is among the first; the bars go down from there.
    const QList<double> bars = w.panel().chart().values();
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_EQ(bars.front(), 1.0);
    EXPECT_TRUE(w.panel().chart().labels().contains(QStringLiteral("Gold")));
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(), std::greater<double>()));

    // A reference shows its target; an entry that is no reference, a hint.
    w.select(w.child(hoard, 0));
    EXPECT_EQ(w.panel().heading(), QStringLiteral("One call of Gems"));
    EXPECT_EQ(w.panel().chart().labels(), (QStringList{"opal", "ruby"}));
    w.select(w.child(hoard, 3));
    EXPECT_TRUE(w.panel().message().startsWith(QStringLiteral("Select a treasure")));

    // An encounter table lists its spawns.
    w.select(w.tableIndex("Camp", TableType::Encounter));
    EXPECT_EQ(column(w.panel().oddsTable(), OddsTableModel::Kind).count(QStringLiteral("spawn")), 2);
}

TEST(DropOddsPanelTest, CharacterFieldsChangeTheFigures) {
    Window w;
    w.select(w.reference(1));
    EXPECT_EQ(w.panel().chart().labels(), QStringList{"nw_it_gem"});
    const struct {
        const char* what;
        std::function<void(CharacterFields&)> set;
        QStringList bars;
    } cases[] = {
        {"a fighter", [](CharacterFields& f) { f.classBox(0)->setCurrentIndex(5); }, {"nw_wswls001"}},
        {"the first class decides", [](CharacterFields& f) { f.classBox(1)->setCurrentIndex(11); }, {"nw_wswls001"}},
        {"a wizard", [](CharacterFields& f) { f.classBox(0)->setCurrentIndex(0); }, {"nw_wmgwn001"}},
        {"not a creature has no class", [](CharacterFields& f) { f.raceBox()->setCurrentIndex(f.raceBox()->count() - 1); },
         {"nw_it_gem"}},
    };
    for (const auto& c : cases) {
        c.set(w.fields());
        settle();
        QStringList labels = w.panel().chart().labels();
        labels.sort();
        QStringList expected = c.bars;
        expected.sort();
        EXPECT_EQ(labels, expected) << c.what;
    }
    EXPECT_FALSE(w.fields().classBox(0)->isEnabled());  // not a creature

    // A weapon-focus feat reaches the Weapons table through Hoard.
    w.fields().raceBox()->setCurrentIndex(0);
    w.select(w.reference(2));
    EXPECT_EQ(w.panel().chart().labels(), QStringList{"nw_it_arrow"});
    w.fields().setWeaponFocus(5, true);  // dagger
    settle();
    EXPECT_EQ(w.panel().chart().labels(), QStringList{"nw_wswdg001"});
}

TEST(DropOddsPanelTest, TheFeatMenuStaysOpenWhileFeatsAreTicked) {
    Window w;
    QMenu* menu = w.fields().featButton()->menu();
    menu->popup(w.fields().featButton()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    std::vector<QAction*> checkable;
    for (QAction* a : menu->actions())
        if (a->isCheckable()) checkable.push_back(a);
    ASSERT_GE(checkable.size(), 2u);
    for (QAction* a : {checkable[0], checkable[1]}) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(menu->isVisible());
    }
    EXPECT_EQ(w.fields().featButton()->text(), QStringLiteral("2 chosen"));
    menu->close();
}

TEST(DropOddsPanelTest, FollowsChangesOfTheDocument) {
    Window w;
    const QModelIndex gems = w.reference(0);
    w.select(gems);
    const QString before = w.panel().csv();
    EXPECT_TRUE(before.contains(QStringLiteral("item,ruby,0.333333333333333,")));

    // An edit of a weight, announced as every edit of the editor is: to the
    // document before, to the tree after.
    Table& table = *w.window.document().findTable("Gems", TableType::Treasure);
    w.window.document().aboutToChange(table);
    table.entries[0]->DecisionKey = 20;
    w.window.treeModel().labelsChanged();
    settle();
    EXPECT_TRUE(w.panel().csv().contains(QStringLiteral("item,ruby,0.5,"))) << w.panel().csv().toStdString();

    // The Edit menu's Delete removes opal: ruby is all that is left.
    w.select(w.child(gems, 1));
    w.window.runCommand(command::Delete);
    w.select(gems);
    EXPECT_TRUE(w.panel().csv().contains(QStringLiteral("item,ruby,1,"))) << w.panel().csv().toStdString();

    // A new document: nothing is selected that has odds.
    w.window.document().modified = false;
    w.window.runCommand(command::New);
    settle();
    EXPECT_TRUE(w.panel().message().startsWith(QStringLiteral("Select a treasure")));
}

// An entry added to a table whose items were never made moves no row of
// the tree; the figures of a table that calls it follow all the same.
TEST(DropOddsPanelTest, FollowsEditsOfTablesTheTreeNeverShowed) {
    Window w;
    w.select(w.tableIndex("Hoard"));
    EXPECT_FALSE(w.panel().csv().contains(QStringLiteral("emerald")));
    TableDocument& doc = w.window.document();
    Table& gems = *doc.findTable("Gems", TableType::Treasure);
    auto emerald = createEntry(NodeKind::Item, &gems);
    emerald->Name = "emerald";
    emerald->DecisionKey = 30;
    doc.insertEntry(gems, std::move(emerald));
    settle();
    EXPECT_TRUE(w.panel().csv().contains(QStringLiteral("item,emerald,0.25,"))) << w.panel().csv().toStdString();
}

TEST(DropOddsPanelTest, ACircleOfReferencesShowsAMessageInsteadOfFigures) {
    Window w;
    w.select(w.tableIndex("Loop"));
    EXPECT_EQ(w.panel().message(),
              QStringLiteral("The references of Loop run in a circle, so one call of it never ends:\n\n"
                             "Loop \u2192 Back \u2192 Loop"));
    EXPECT_EQ(w.panel().csv(), QString());
    EXPECT_EQ(w.panel().oddsTable().model()->rowCount(), 0);
    // Leaving the circle brings the figures back.
    w.select(w.reference(0));
    EXPECT_EQ(w.panel().message(), QString());
}

TEST(DropOddsPanelTest, SortsByTheNumbersNotTheirText) {
    Window w;
    w.select(w.tableIndex("Hoard"));
    QTableView& view = w.panel().oddsTable();
    QHeaderView* header = view.horizontalHeader();
    const int x = header->sectionViewportPosition(OddsTableModel::Expected) + header->sectionSize(OddsTableModel::Expected) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QList<double> expected;
    for (const QString& text : column(view, OddsTableModel::Expected))
        if (!text.isEmpty()) expected << text.toDouble();
    ASSERT_GT(expected.size(), 3);
    // Gold's 10.5 and the torches' 2 sort as numbers ("10.5" < "2" as text).
    EXPECT_TRUE(std::is_sorted(expected.begin(), expected.end()) ||
                std::is_sorted(expected.begin(), expected.end(), std::greater<double>()))
        << column(view, OddsTableModel::Expected).join(' ').toStdString();
    EXPECT_TRUE(expected.contains(2.0));
    EXPECT_NEAR(*std::max_element(expected.begin(), expected.end()), 10.5, 1e-9);
}

TEST(DropOddsPanelTest, TheTreeGreysEntriesThatNeverActWithTheReason) {
    Window w;
    const QModelIndex gems = w.reference(0);
    const QModelIndex glass = w.child(gems, 2);
    const QModelIndex ruby = w.child(gems, 0);
    const QColor grey = QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(glass.data(Qt::ForegroundRole).value<QColor>(), grey);
    EXPECT_EQ(glass.data(Qt::ToolTipRole).toString(), QStringLiteral("Never acts: weight 0"));
    // Attic shows only through its dead reference; its key never drops either.
    const QModelIndex attic = w.child(w.reference(2), 3);
    const QModelIndex key = w.child(attic, 0);
    EXPECT_EQ(attic.data(Qt::ForegroundRole).value<QColor>(), grey);
    EXPECT_EQ(attic.data(Qt::ToolTipRole).toString(),
              QStringLiteral("Never acts: comes after an \"Any\" entry, which always matches"));
    EXPECT_EQ(key.data(Qt::ForegroundRole).value<QColor>(), grey);
    EXPECT_EQ(key.data(Qt::ToolTipRole).toString(),
              QStringLiteral("Never acts: table Attic is exported but never called: only unreachable entries refer to it"));
    EXPECT_FALSE(ruby.data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(ruby.data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(gems.data(Qt::ForegroundRole).isValid());

    // Giving the glass a weight brings it to life, once the edit is announced.
    Table& gemsTable = *w.window.document().findTable("Gems", TableType::Treasure);
    w.window.document().aboutToChange(gemsTable);
    gemsTable.entries[2]->DecisionKey = 5;
    w.window.treeModel().labelsChanged();
    EXPECT_FALSE(glass.data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(glass.data(Qt::ToolTipRole).isValid());
}

// The proof that the editor and the cli agree: for the same file, table and
// character, Ctrl+C on the panel's table copies exactly the cli's csv.
TEST(DropOddsPanelTest, CopiesTheSameBytesAsTheCliPrints) {
    Window w;
    TempDir dir;
    const QString file = QString::fromStdString(dir.write("hoard.xml", kDocument));
    const struct {
        std::string table;
        QStringList args;
        std::function<void(CharacterFields&)> set;
    } cases[] = {
        {"Hoard", {}, [](CharacterFields&) {}},
        {"Hoard",
         {"--race", "Elf", "--class", "Fighter:3", "--class", "wizard:2", "--feat", "DAGGER", "--feat", "HEAVY",
          "--specific", "1", "--modifier", "2"},
         [](CharacterFields& f) {
             f.raceBox()->setCurrentIndex(2);
             f.classBox(0)->setCurrentIndex(5);
             f.levelBox(0)->setValue(3);
             f.classBox(1)->setCurrentIndex(11);
             f.levelBox(1)->setValue(2);
             f.setWeaponFocus(5, true);
             f.setArmorProficiency(1, true);
             f.specificBox()->setChecked(true);
             f.modifierBox()->setValue(2);
         }},
        {"Hoard", {"--race", "Elf", "--hd", "9", "--class", "Fighter:3"},
         [](CharacterFields& f) {
             f.classBox(1)->setCurrentIndex(0);
             f.setWeaponFocus(5, false);
             f.setArmorProficiency(1, false);
             f.specificBox()->setChecked(false);
             f.modifierBox()->setValue(0);
             f.hitDiceBox()->setValue(9);
         }},
        {"Camp", {"--not-creature"}, [](CharacterFields& f) { f.raceBox()->setCurrentIndex(f.raceBox()->count() - 1); }},
    };
    for (const auto& c : cases) {
        const std::string what = c.table + " " + c.args.join(' ').toStdString();
        c.set(w.fields());
        w.select(w.tableIndex(c.table, c.table == "Camp" ? TableType::Encounter : TableType::Treasure));
        QApplication::clipboard()->clear();
        w.panel().oddsTable().setFocus();
        QTest::keyClick(&w.panel().oddsTable(), Qt::Key_C, Qt::ControlModifier);

        QProcess cli;
        cli.start(QStringLiteral(LOOTFORGE_CLI),
                  QStringList{"odds", file, QString::fromStdString(c.table)} + c.args + QStringList{"--format", "csv"});
        ASSERT_TRUE(cli.waitForFinished(30000)) << what;
        ASSERT_EQ(cli.exitCode(), 0) << what << ": " << cli.readAllStandardError().toStdString();
        const QByteArray printed = cli.readAllStandardOutput();
        EXPECT_GT(printed.count('\n'), 3) << what;
        EXPECT_EQ(QApplication::clipboard()->text().toLatin1(), printed) << what;
        // The table's context menu copies the same.
        QApplication::clipboard()->clear();
        QList<QAction*> menu = w.panel().oddsTable().actions();
        ASSERT_EQ(menu.size(), 1);
        EXPECT_EQ(menu[0]->text(), QStringLiteral("Copy as CSV"));
        menu[0]->trigger();
        EXPECT_EQ(QApplication::clipboard()->text().toLatin1(), printed) << what;
    }
}

// The figures are computed on a worker thread: the request starts at once
// and returns, the result of an older request is dropped, and a long
// computation greys the figures it replaces under a busy bar.
TEST(DropOddsPanelTest, ComputesAwayFromTheWindowAndShowsOnlyTheLatestRequest) {
    Window w;
    QSignalSpy shown(&w.panel(), &DropOddsPanel::oddsShown);
    w.window.tree().setCurrentIndex(w.tableIndex("Hoard"));
    w.panel().refresh();
    EXPECT_TRUE(w.panel().busy());
    w.window.tree().setCurrentIndex(w.reference(0));
    w.panel().refresh();
    settle();
    EXPECT_FALSE(w.panel().busy());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(w.panel().heading(), QStringLiteral("One call of Gems"));
    EXPECT_EQ(w.panel().chart().labels(), (QStringList{"opal", "ruby"}));

    // A chain of references deeper than the call stack could follow.
    constexpr int kDepth = 6000;
    ASSERT_TRUE(w.window.document().loadDocumentFrom(chainDocument(kDepth), "chain.xml"));
    settle();
    w.select(w.tableIndex("C0"));
    EXPECT_EQ(w.panel().heading(), QStringLiteral("One call of C0"));
    EXPECT_EQ(w.panel().oddsTable().model()->rowCount(), 2 + kDepth);  // the item, the gold, every table

    // A new request keeps the figures, greyed once it takes a while.
    w.fields().modifierBox()->setValue(3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.panel().busy());
    while (w.panel().busy() && !w.panel().greyed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (w.panel().busy()) {
        EXPECT_TRUE(w.panel().findChild<QProgressBar*>(QStringLiteral("oddsBusy"))->isVisible());
        EXPECT_EQ(w.panel().heading(), QStringLiteral("One call of C0"));
        if (const QByteArray dir = qgetenv("LOOTFORGE_SHOTS"); !dir.isEmpty()) {
            EXPECT_TRUE(w.panel().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/drop-odds-busy.png")));
        }
    }
    settle();
    EXPECT_FALSE(w.panel().greyed());
    EXPECT_FALSE(w.panel().findChild<QProgressBar*>(QStringLiteral("oddsBusy"))->isVisible());

    // Closing the window while a computation runs leaves it to stop alone.
    w.fields().modifierBox()->setValue(4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.panel().busy());
}

TEST(DropOddsPanelTest, TheViewMenuHidesThePanelAndTheWindowRemembersIt) {
    MapSettings settings;
    ScriptedDialogs dialogs;
    {
        Window w;
        QAction* toggle = w.panel().toggleViewAction();
        EXPECT_TRUE(toggle->isChecked());
        toggle->trigger();
        EXPECT_FALSE(w.panel().isVisible());
        // Hidden, it leaves the figures alone; shown again, it catches up.
        w.select(w.tableIndex("Hoard"));
        EXPECT_EQ(w.panel().heading(), QString());
        toggle->trigger();
        settle();
        EXPECT_EQ(w.panel().heading(), QStringLiteral("One call of Hoard"));
        toggle->trigger();
        w.window.close();
        settings = w.settings;
    }
    MainWindow again(settings, dialogs);
    again.restorePlacement();
    EXPECT_FALSE(again.oddsPanel().isVisible());
    EXPECT_FALSE(again.oddsPanel().toggleViewAction()->isChecked());
    again.close();
}

// Draws the window with the panel docked; with LOOTFORGE_SHOTS set,
// the picture is saved there as drop-odds-panel.png.
TEST(DropOddsPanelTest, DrawsTheWindowWithThePanelDocked) {
    Window w;
    w.fields().classBox(0)->setCurrentIndex(5);
    w.fields().levelBox(0)->setValue(6);
    w.fields().setWeaponFocus(5, true);
    const QModelIndex hoard = w.tableIndex("Hoard");
    w.child(hoard, 0);
    w.child(w.reference(0), 0);
    w.select(hoard);
    const QImage shot = w.window.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1000, 650));
    const QRect dock = w.panel().geometry();
    EXPECT_TRUE(w.window.rect().contains(dock)) << dock.x() << "," << dock.y() << " " << dock.width() << "x" << dock.height();
    EXPECT_GE(w.panel().chart().height(), 150);
    if (const QByteArray dir = qgetenv("LOOTFORGE_SHOTS"); !dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/drop-odds-panel.png")));
        EXPECT_TRUE(w.panel().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/drop-odds-dock.png")));
        EXPECT_TRUE(w.fields().featButton()->menu()->grab().save(QString::fromLocal8Bit(dir) +
                                                                 QStringLiteral("/drop-odds-feats.png")));
        w.select(w.tableIndex("Loop"));
        EXPECT_TRUE(w.panel().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/drop-odds-circle.png")));
    }
}

}  // namespace

// Items and spawns whose blueprint the index lacks carry a warning icon and
// say why in the outcome's tooltip; gold, tables and found blueprints do not.
TEST(OddsTableModelTest, MarksOutcomesWhoseBlueprintIsMissing) {
    DropOdds odds;
    odds.items = {{"NW_IT_Torch001", 1.0, 1.0}, {"nw_it_torhc001", 0.5, 0.5}, {"nw_goblina", 0.5, 0.5}};
    odds.spawns = {{"nw_goblina", 1.0, 1.0}, {"plc_chest1", 1.0, 1.0}, {"nw_goblinb", 1.0, 1.0}};
    odds.tables = {{"Loot", 1.0}};
    auto index = std::make_shared<BlueprintIndex>();
    const std::uint32_t place = index->addPlace(ResourcePlace::Kind::KeyFile, "chitin.key");
    index->add("nw_it_torch001", blueprintResourceType(BlueprintKind::Item), place);
    index->add("nw_goblina", blueprintResourceType(BlueprintKind::Creature), place);
    index->add("plc_chest1", blueprintResourceType(BlueprintKind::Placeable), place);

    OddsTableModel model;
    model.setOdds(odds);
    auto marked = [&] {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex outcome = model.index(row, OddsTableModel::Outcome);
            const bool icon = !model.data(outcome, Qt::DecorationRole).isNull();
            EXPECT_EQ(icon, !model.data(outcome, Qt::ToolTipRole).toString().isEmpty()) << row;
            if (icon) names << model.data(outcome).toString();
        }
        return names;
    };
    EXPECT_TRUE(marked().isEmpty());  // no index: nothing to tell
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setKnownBlueprints(index);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(marked(), (QStringList{QStringLiteral("nw_it_torhc001"), QStringLiteral("nw_goblina"),
                                     QStringLiteral("nw_goblinb")}));
    const QString typo = model.data(model.index(1, OddsTableModel::Outcome), Qt::ToolTipRole).toString();
    EXPECT_TRUE(typo.contains(QLatin1String("did you mean nw_it_torch001"))) << typo.toStdString();
    const QString creature = model.data(model.index(2, OddsTableModel::Outcome), Qt::ToolTipRole).toString();
    EXPECT_TRUE(creature.contains(QLatin1String("creature"))) << creature.toStdString();
    model.setKnownBlueprints(nullptr);
    EXPECT_TRUE(marked().isEmpty());
}
