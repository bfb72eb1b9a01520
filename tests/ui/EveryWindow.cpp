/*
 * Builds the editor's windows around small documents and passes each to a caller's callback by
 * reference. forEveryWindow runs the main window first, then the item dialog for several table
 * types and each of its actions, then the remaining dialogs in blocks of their own. The windows
 * are locals, or members of a local, so a visitor may use the reference only until it returns.
 * Builders and browsers are declared before the dialogs that are given them, and so are destroyed
 * after them.
 */
#include "EveryWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "DocumentBuilder.h"
#include "WindowFixture.h"
#include "game/BlueprintIndex.h"
#include "game/GameInstall.h"
#include "platform/GamePlatform.h"
#include "model/Entries.h"
#include "model/ToolbarLayout.h"
#include "ui/browse/BrowseDialog.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/ExportOptionsDialog.h"
#include "ui/dialogs/ProfilePropertiesDialog.h"
#include "ui/dialogs/TablePropertiesDialog.h"
#include "ui/entry/TableItemPropertiesDialog.h"
#include "ui/window/ToolbarCustomizeDialog.h"

namespace lootforge::test {
namespace {


// Browses nothing; knows one blueprint of each kind, so that the blueprint
// fields show their verdict and suggestions.
class NoBrowser : public ui::BlueprintBrowser {
public:
    std::optional<std::string> browse(QWidget*, ui::BrowseKind, const std::string&) override { return {}; }
    // Each call builds a new index. The place has to be added first, since every blueprint is
    // filed under the number that addPlace returns.
    std::shared_ptr<const BlueprintIndex> knownBlueprints() const override {
        auto index = std::make_shared<BlueprintIndex>();
        const std::uint32_t place = index->addPlace(ResourcePlace::Kind::KeyFile, "chitin.key");
        index->add("nw_it_torch001", blueprintResourceType(BlueprintKind::Item), place);
        index->add("nw_goblina", blueprintResourceType(BlueprintKind::Creature), place);
        index->add("plc_chest1", blueprintResourceType(BlueprintKind::Placeable), place);
        return index;
    }
};

// Runs the pending events between show and the callback, so that the visitor meets a window whose
// queued layout and paint work has been handled. The window is left showing; its owner's scope
// ends it.
void visitShown(const WindowVisitor& visit, const QString& name, QWidget& window) {
    window.show();
    QApplication::processEvents();
    visit(name, window);
}

void mainWindow(const WindowVisitor& visit) {
    WindowFixture w;
    ASSERT_TRUE(w.doc().loadDocumentFrom(lootGemsTwiceCoins(), "test.xml"));
    w.select({0, 1, 0});  // the first reference to Gems, under Loot
    // Works on the current selection, so the reference has to be selected before this runs.
    w.window.runCommand(ui::command::FindReferences);
    w.window.runCommand(ui::command::Find);
    auto* findEdit = w.window.findChild<QLineEdit*>(QStringLiteral("findEdit"));
    // A failed assertion here returns from mainWindow only; forEveryWindow still goes on to the
    // dialogs.
    ASSERT_TRUE(findEdit);
    // Sends real key events, so the find bar reacts as it does to typing.
    QTest::keyClicks(findEdit, QStringLiteral("ru"));
    // The earlier path {0, 1, 0} without its last step, so the selection moves from the reference
    // up to its parent.
    w.select({0, 1});  // Loot: its odds
    QApplication::processEvents();
    visit(QStringLiteral("main window"), w.window);
}

// Every page of the item dialog, for each table type, with a decision key
// of a number and one of a list.
void entryDialogs(const WindowVisitor& visit) {
    const struct {
        TableType type;
        DecisionMode mode;
    } tables[] = {
        {TableType::Treasure, DecisionMode::PickOneOf},
        {TableType::Treasure, DecisionMode::PickByClass},
        {TableType::Encounter, DecisionMode::PickMultipleFrom},
        {TableType::Placeable, DecisionMode::PickBySpecific},
    };
    for (const auto& t : tables) {
        DocumentBuilder b;
        Table& table = b.table("Loot", t.type);
        // The mode is written into the table before the dialog is constructed on it.
        table.Command = t.mode;
        NoBrowser browser;
        ui::TableItemPropertiesDialog dialog(b.doc, table, nullptr, browser);
        auto* actions = dialog.findChild<QComboBox*>(QStringLiteral("actionCombo"));
        ASSERT_TRUE(actions);
        // One dialog serves all its actions, so what an earlier page changed is still there on the
        // next. If the combo already stands at 0, the first setCurrentIndex changes nothing and
        // the page open at the start is visited.
        for (int i = 0; i < actions->count(); ++i) {
            actions->setCurrentIndex(i);
            // A name that is not there: the verdict and the suggestions show.
            for (auto* blueprint : dialog.findChildren<QLineEdit*>(QStringLiteral("blueprintEdit")))
                blueprint->setText(QStringLiteral("nw_x"));
            // The type and mode appear as their enum numbers and the action as the combo's text.
            // The two Treasure rows differ in mode, so their names stay apart.
            visitShown(visit,
                       QStringLiteral("Table Item Properties, table type %1, mode %2, action %3")
                           .arg(static_cast<int>(t.type))
                           .arg(static_cast<int>(t.mode))
                           .arg(actions->itemText(i)),
                       dialog);
        }
    }
}

}  // namespace

void forEveryWindow(const WindowVisitor& visit) {
    mainWindow(visit);
    entryDialogs(visit);
    {
        DocumentBuilder b;
        Table& table = b.table("Loot", TableType::Treasure, true, 7);
        ui::TablePropertiesDialog dialog(b.doc, table, false);
        visitShown(visit, QStringLiteral("Table Properties"), dialog);
    }
    {
        DocumentBuilder b;
        Table& profiles = b.table("Profiles", TableType::Profile);
        ProfileEntry& profile = b.add<ProfileEntry>(profiles, "guard");
        NoBrowser browser;
        ui::ProfilePropertiesDialog dialog(b.doc, profile, browser);
        visitShown(visit, QStringLiteral("Profile Properties"), dialog);
    }
    {
        ui::ExportOptionsDialog dialog;
        visitShown(visit, QStringLiteral("Export Script"), dialog);
    }
    {
        // No folder is passed, so the dialog is visited with a default-constructed install.
        GameInstall game;
        ui::BrowseDialog dialog(game, ui::BrowseKind::CreaturesOrPlaceables, "", QString());
        visitShown(visit, QStringLiteral("Browse"), dialog);
    }
    {
        ui::ToolbarCustomizeDialog dialog(defaultToolbarLayout(), ToolbarOptions{});
        visitShown(visit, QStringLiteral("Customize Toolbar"), dialog);
    }
    {
        ui::AboutDialog dialog;
        visitShown(visit, QStringLiteral("About"), dialog);
    }
}

}  // namespace lootforge::test
