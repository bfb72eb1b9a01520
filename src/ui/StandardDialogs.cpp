#include "ui/StandardDialogs.h"

#include "model/Entries.h"
#include "model/SettingsStore.h"

namespace lootforge::ui {

StandardDialogs::StandardDialogs(SettingsStore& settings) : settings_(settings) {}
StandardDialogs::~StandardDialogs() = default;

bool StandardDialogs::editTable(QWidget*, TableDocument&, Table&, bool) { return false; }
bool StandardDialogs::editEntry(QWidget*, TableDocument&, Table&, TableEntry&) { return false; }
std::unique_ptr<TableEntry> StandardDialogs::createEntry(QWidget*, TableDocument&, Table&) { return nullptr; }
bool StandardDialogs::editProfile(QWidget*, TableDocument&, ProfileEntry&, bool) { return false; }
std::optional<ExportOptions> StandardDialogs::chooseExport(QWidget*) { return std::nullopt; }
void StandardDialogs::about(QWidget*) {}

}  // namespace lootforge::ui
