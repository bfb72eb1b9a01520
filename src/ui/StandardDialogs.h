/*
 * Declares an EditorDialogs implementation that owns a single GameBrowser, created from the
 * settings and kept until the object is destroyed. The dialogs that need to browse the game borrow
 * it by reference, so this object must outlive them.
 */
#pragma once
// The editor's real dialogs behind the EditorDialogs seam.

#include <memory>

#include "ui/EditorDialogs.h"

namespace lootforge {
class SettingsStore;
}

namespace lootforge::ui {

class GameBrowser;

class StandardDialogs : public EditorDialogs {
public:
    explicit StandardDialogs(SettingsStore& settings);
    // Defined in the source file, because destroying the unique_ptr needs the complete
    // GameBrowser, which is only declared here.
    ~StandardDialogs() override;

    bool editTable(QWidget* parent, TableDocument& doc, Table& table, bool isNew) override;
    bool editEntry(QWidget* parent, TableDocument& doc, Table& table, TableEntry& entry) override;
    std::unique_ptr<TableEntry> createEntry(QWidget* parent, TableDocument& doc, Table& table) override;
    bool editProfile(QWidget* parent, TableDocument& doc, ProfileEntry& entry, bool isNew) override;
    std::optional<ExportOptions> chooseExport(QWidget* parent) override;
    void about(QWidget* parent) override;
    ToolbarChoice customizeToolbar(QWidget* parent, const ToolbarChoice& current) override;
    void setKnownBlueprints(std::shared_ptr<const BlueprintIndex> index) override;
    std::optional<std::string> takeChosenModule() override;

private:
    std::unique_ptr<GameBrowser> browser_;  // one installed game for the whole run
};

}  // namespace lootforge::ui
