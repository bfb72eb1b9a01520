// The pictures of the user guide (docs/guide.md), drawn from the real window
// after building its example document the way a module builder does: tables
// through Insert Table, entries through Insert New In. Each scene is checked;
// with LOOTFORGE_SHOTS set to a folder the pictures, and the document as
// guide-example.xml, are saved there.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "WindowFixture.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "ui/browse/BlueprintBrowser.h"
#include "ui/entry/TableItemPropertiesDialog.h"
#include "ui/find/ReferencesPanel.h"
#include "ui/odds/CharacterFields.h"
#include "ui/odds/DropOddsPanel.h"
#include "ui/odds/OddsTableModel.h"

using namespace lootforge;
using namespace lootforge::ui;

namespace {

// Level-range entries take the band's number, class entries the class's row.
constexpr int kFighter = 5;
constexpr int kWizard = 11;
constexpr int kAnyClass = 0;

class NoBrowser : public BlueprintBrowser {
public:
    std::optional<std::string> browse(QWidget*, BrowseKind, const std::string&) override { return std::nullopt; }
};

struct Guide : lootforge::test::WindowFixture {
    Guide() {
        window.resize(1000, 600);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Insert Table on the Treasure Tables root, answered as the Table
    // Properties dialog would be; a number makes the table global.
    void addTable(const std::string& name, DecisionMode mode, int number = 0) {
        window.tree().setCurrentIndex(model().rootIndex(TableType::Treasure));
        dialogs.onEditTable = [&](Table& t, bool isNew) {
            EXPECT_TRUE(isNew);
            t.Name = name;
            t.Command = mode;
            t.Global = number > 0;
            t.Number = number > 0 ? number : -1;
            return true;
        };
        window.runCommand(command::InsertTable);
        ASSERT_TRUE(doc().findTable(name, TableType::Treasure)) << name;
    }

    // Insert New In on the table, shown under its root, answered as the
    // Table Item Properties dialog would be.
    void add(const std::string& tableName, int key, std::function<std::unique_ptr<TableEntry>(Table&)> make) {
        window.tree().setCurrentIndex(underRoot(tableName));
        dialogs.onCreateEntry = [&, key](Table& t) {
            std::unique_ptr<TableEntry> e = make(t);
            e->DecisionKey = key;
            return e;
        };
        window.runCommand(command::InsertNewIn);
    }
    void item(const std::string& table, int key, const std::string& blueprint, int minimum = 1, int maximum = 1) {
        add(table, key, [&](Table& t) {
            auto e = std::make_unique<ItemEntry>(&t);
            e->Name = blueprint;
            e->Count = minimum;
            e->Range = maximum > minimum ? maximum - minimum + 1 : 0;
            return e;
        });
    }
    void gold(const std::string& table, int key, int dice, int die) {
        add(table, key, [&](Table& t) {
            auto e = std::make_unique<GoldEntry>(&t);
            e->Count = dice;
            e->Die = die;
            return e;
        });
    }
    void reference(const std::string& table, int key, const std::string& target) {
        add(table, key, [&](Table& t) {
            auto e = std::make_unique<TableRefEntry>(&t);
            e->Name = target;
            return e;
        });
    }

    // The example of the guide: a chest, a hoard, gems used by both, and
    // weapons in level bands, the first band chosen by class.
    void buildExample() {
        addTable("gems", DecisionMode::PickOneOf);
        addTable("arms_1_5", DecisionMode::PickByClass);
        addTable("arms_6_8", DecisionMode::PickOneOf);
        addTable("arms_9_10", DecisionMode::PickOneOf);
        addTable("arms_11_up", DecisionMode::PickOneOf);
        addTable("arms_by_level", DecisionMode::PickByLevelRange, 102);
        addTable("chest_low", DecisionMode::PickOneOf, 100);
        addTable("hoard_mid", DecisionMode::PickMultipleFrom, 101);

        item("gems", 10, "nw_it_gem001");
        item("gems", 5, "nw_it_gem007");
        item("gems", 2, "nw_it_gem005");
        item("arms_1_5", kFighter, "nw_wswls001");
        item("arms_1_5", kWizard, "nw_wmgwn001");
        item("arms_1_5", kAnyClass, "nw_wswdg001");
        item("arms_6_8", 1, "sword_plus1");
        item("arms_9_10", 1, "sword_plus2");
        item("arms_11_up", 1, "sword_plus3");
        reference("arms_by_level", 1, "arms_1_5");
        reference("arms_by_level", 2, "arms_6_8");
        reference("arms_by_level", 3, "arms_9_10");
        for (int band : {4, 5, 6}) reference("arms_by_level", band, "arms_11_up");
        item("chest_low", 6, "nw_it_torch001", 1, 3);
        gold("chest_low", 4, 2, 6);
        item("chest_low", 2, "nw_it_mpotion001");
        reference("chest_low", 1, "gems");
        gold("hoard_mid", 100, 4, 6);
        reference("hoard_mid", 50, "gems");
        reference("hoard_mid", 100, "arms_by_level");
    }

    // The row of a table under the Treasure Tables root.
    QModelIndex underRoot(const std::string& name) {
        const QModelIndex root = model().rootIndex(TableType::Treasure);
        if (model().canFetchMore(root)) model().fetchMore(root);
        for (int row = 0; row < model().rowCount(root); ++row) {
            const QModelIndex at = model().index(row, 0, root);
            const Table* table = model().nodeAt(at)->asTable();
            if (table && table->Name == name) return at;
        }
        ADD_FAILURE() << "no table " << name << " under the root";
        return {};
    }
    QModelIndex expand(const QModelIndex& at) {
        if (model().canFetchMore(at)) model().fetchMore(at);
        window.tree().expand(at);
        return at;
    }
    // Every root collapsed but Treasure Tables, whose tables are collapsed too.
    void collapseAll() {
        window.tree().collapseAll();
        expand(model().rootIndex(TableType::Treasure));
    }
    // Selects and shows an item once the tree knows which entries it greys
    // (the tables never called are worked out on another thread).
    void show(const QModelIndex& at) {
        window.tree().setCurrentIndex(at);
        window.tree().scrollTo(at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model().deadEntriesPending(); }, 10000));
        QApplication::processEvents();
    }
    QStringList childLabels(const QModelIndex& parent) {
        QStringList out;
        for (int row = 0; row < model().rowCount(parent); ++row) out << model().index(row, 0, parent).data().toString();
        return out;
    }
    // The odds table's outcomes once it shows `heading`'s figures with `outcome`
    // among them; the panel may compute on another thread, so this waits on
    // the event loop rather than for a fixed time.
    QStringList outcomesOnceShown(const QString& heading, const QString& outcome) {
        DropOddsPanel& panel = window.oddsPanel();
        auto outcomes = [&] {
            QStringList out;
            QAbstractItemModel* m = panel.oddsTable().model();
            for (int row = 0; row < m->rowCount(); ++row) out << m->index(row, OddsTableModel::Outcome).data().toString();
            return out;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.heading() == heading && outcomes().contains(outcome); }, 10000))
            << panel.heading().toStdString() << ": " << outcomes().join(',').toStdString();
        // The chart lays out its new axes on a posted event.
        QApplication::processEvents();
        QApplication::processEvents();
        return outcomes();
    }
    void save(const QPixmap& picture, const char* file) {
        EXPECT_FALSE(picture.isNull()) << file;
        EXPECT_GT(picture.width(), 200) << file;
        const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(folder).filePath(QLatin1String(file)))) << file;
        }
    }
};

TEST(GuideShotsTest, TheGuidesExampleBuiltThroughTheWindowInItsFourScenes) {
    Guide g;
    g.buildExample();
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(g.dialogs.calls.size(), 8u + 22u);

    // A chest's table, expanded and selected.
    g.collapseAll();
    const QModelIndex chest = g.expand(g.underRoot("chest_low"));
    g.show(chest);
    EXPECT_EQ(chest.data().toString(), QStringLiteral("chest_low - Pick One Of"));
    EXPECT_EQ(g.childLabels(chest),
              (QStringList{"Chance 6 - nw_it_torch001, Count = 1-3", "Chance 4 - Gold, 2d6, Multiplier = 1.000000",
                           "Chance 2 - nw_it_mpotion001", "Chance 1 - gems - Pick One Of"}));
    g.outcomesOnceShown(QStringLiteral("One call of chest_low"), QStringLiteral("nw_it_torch001"));
    g.save(g.window.grab(), "guide-chest-table.png");

    // The item dialog of the chest's torches.
    {
        Table& table = *g.doc().findTable("chest_low", TableType::Treasure);
        NoBrowser browser;
        TableItemPropertiesDialog dialog(g.doc(), table, table.entries.front().get(), browser, &g.window);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        g.save(dialog.grab(), "guide-chest-item.png");
    }

    // Level bands: one reference per band; the first band's table is shown open.
    g.collapseAll();
    const QModelIndex bands = g.expand(g.underRoot("arms_by_level"));
    g.expand(g.model().index(0, 0, bands));
    g.show(bands);
    EXPECT_EQ(g.childLabels(bands),
              (QStringList{"Level Range 1 - arms_1_5 - Pick By Class", "Level Range 2 - arms_6_8 - Pick One Of",
                           "Level Range 3 - arms_9_10 - Pick One Of", "Level Range 4 - arms_11_up - Pick One Of",
                           "Level Range 5 - arms_11_up - Pick One Of", "Level Range 6 - arms_11_up - Pick One Of"}));
    EXPECT_EQ(g.childLabels(g.model().index(0, 0, bands)),
              (QStringList{"Class Fighter - nw_wswls001", "Class Wizard - nw_wmgwn001", "Class Any - nw_wswdg001"}));
    // No character: no hit dice, no class, so the first band's "Any".
    g.outcomesOnceShown(QStringLiteral("One call of arms_by_level"), QStringLiteral("nw_wswdg001"));
    g.save(g.window.grab(), "guide-level-bands.png");

    // The gem table, used by the chest and the hoard: Find References lists both.
    g.collapseAll();
    const QModelIndex chestGems = g.model().index(3, 0, g.expand(g.underRoot("chest_low")));
    g.expand(g.underRoot("hoard_mid"));
    g.expand(chestGems);
    g.show(chestGems);
    g.window.runCommand(command::FindReferences);
    QApplication::processEvents();
    auto* references = g.window.findChild<ReferencesPanel*>(QStringLiteral("referencesDock"));
    ASSERT_TRUE(references);
    EXPECT_TRUE(references->isVisible());
    EXPECT_EQ(references->summary(), QStringLiteral("2 references to gems"));
    ASSERT_EQ(references->list().topLevelItemCount(), 2);
    EXPECT_TRUE(references->list().topLevelItem(0)->text(0).contains(QStringLiteral("chest_low")));
    EXPECT_TRUE(references->list().topLevelItem(1)->text(0).contains(QStringLiteral("hoard_mid")));
    g.save(g.window.grab(), "guide-two-places.png");
    references->hide();
    g.window.resize(1000, 760);  // room for the whole odds table

    // The hoard's drop odds for a level-5 human fighter: the first band, and
    // in it the fighter's sword, never the wizard's wand.
    g.collapseAll();
    const QModelIndex hoard = g.expand(g.underRoot("hoard_mid"));
    g.expand(g.model().index(2, 0, hoard));
    g.show(hoard);
    CharacterFields& fields = g.window.oddsPanel().characterFields();
    fields.raceBox()->setCurrentIndex(fields.raceBox()->findText(QStringLiteral("Human")));
    fields.classBox(0)->setCurrentIndex(fields.classBox(0)->findText(QStringLiteral("Fighter")));
    fields.levelBox(0)->setValue(5);
    EXPECT_EQ(fields.character().hitDice, 5);
    const QStringList outcomes = g.outcomesOnceShown(QStringLiteral("One call of hoard_mid"), QStringLiteral("nw_wswls001"));
    for (const char* reached : {"gems", "arms_by_level", "arms_1_5", "nw_it_gem001"})
        EXPECT_TRUE(outcomes.contains(QLatin1String(reached))) << reached;
    for (const char* never : {"nw_wmgwn001", "nw_wswdg001", "sword_plus1", "arms_6_8"})
        EXPECT_FALSE(outcomes.contains(QLatin1String(never))) << never;
    g.save(g.window.grab(), "guide-drop-odds.png");

    // The example as a file, for the guide's command-line examples.
    if (const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS"); !folder.isEmpty()) {
        QFile file(QDir(folder).filePath(QStringLiteral("guide-example.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string xml = g.doc().toXml();
        EXPECT_EQ(file.write(xml.data(), static_cast<qint64>(xml.size())), static_cast<qint64>(xml.size()));
    }
}

}  // namespace
