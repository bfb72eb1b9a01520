/*
 * Passes each of the editor's dialog requests to the dialog class that handles it and returns that
 * class's result. The entry and profile dialogs are also given the one GameBrowser held here, so
 * they share whatever it keeps between calls. The known blueprints go into that same browser, and
 * the chosen module is taken from it.
 */
#include "ui/StandardDialogs.h"

#include "model/Entries.h"
#include "model/SettingsStore.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/ExportOptionsDialog.h"
#include "platform/GamePlatform.h"
#include "ui/browse/GameBrowser.h"
#include "ui/dialogs/ProfilePropertiesDialog.h"
#include "ui/entry/TableItemPropertiesDialog.h"
#include "ui/dialogs/TablePropertiesDialog.h"
#include "ui/window/ToolbarCustomizeDialog.h"

namespace lootforge::ui {

// The browser is made together with this object, so the methods below use browser_ without a null
// check.
StandardDialogs::StandardDialogs(SettingsStore& settings) : browser_(std::make_unique<GameBrowser>(settings)) {}
StandardDialogs::~StandardDialogs() = default;

bool StandardDialogs::editTable(QWidget* parent, TableDocument& doc, Table& table, bool isNew) {
    return TablePropertiesDialog::edit(parent, doc, table, isNew);
}
bool StandardDialogs::editEntry(QWidget* parent, TableDocument& doc, Table& table, TableEntry& entry) {
    return TableItemPropertiesDialog::edit(parent, doc, table, entry, *browser_);
}

std::unique_ptr<TableEntry> StandardDialogs::createEntry(QWidget* parent, TableDocument& doc, Table& table) {
    return TableItemPropertiesDialog::create(parent, doc, table, *browser_);
}
bool StandardDialogs::editProfile(QWidget* parent, TableDocument& doc, ProfileEntry& entry, bool isNew) {
    return ProfilePropertiesDialog::edit(parent, doc, entry, isNew, *browser_);
}
std::optional<ExportOptions> StandardDialogs::chooseExport(QWidget* parent) {
    return ExportOptionsDialog::choose(parent);
}

void StandardDialogs::about(QWidget* parent) { AboutDialog::show(parent); }

// The result of exec() is not looked at: the caller gets the layout and options the dialog holds
// once it has closed, however it was closed.
ToolbarChoice StandardDialogs::customizeToolbar(QWidget* parent, const ToolbarChoice& current) {
    ToolbarCustomizeDialog dialog(current.layout, current.options, parent);
    dialog.exec();
    return {dialog.layout(), dialog.options()};
}

void StandardDialogs::setKnownBlueprints(std::shared_ptr<const BlueprintIndex> index) {
    browser_->setKnownBlueprints(std::move(index));
}

std::optional<std::string> StandardDialogs::takeChosenModule() { return browser_->takeChosenModule(); }

}  // namespace lootforge::ui
