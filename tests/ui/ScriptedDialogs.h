#pragma once
// Dialogs for tests of the main window: each call records itself and
// answers as the test says, without showing anything.

#include <functional>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "model/Entries.h"
#include "model/Table.h"
#include "ui/EditorDialogs.h"

namespace lootforge::test {

class ScriptedDialogs : public ui::EditorDialogs {
public:
    std::vector<std::string> calls;
    // What the next dialog does; each is used once, then the dialog cancels.
    std::function<bool(Table&, bool isNew)> onEditTable;
    std::function<bool(TableEntry&)> onEditEntry;
    std::function<std::unique_ptr<TableEntry>(Table&)> onCreateEntry;
    std::function<bool(ProfileEntry&, bool isNew)> onEditProfile;
    std::optional<ExportOptions> nextExport;

    bool editTable(QWidget*, TableDocument&, Table& table, bool isNew) override {
        calls.push_back(std::string("table ") + (isNew ? "new" : table.Name));
        return take(onEditTable, false, table, isNew);
    }
    bool editEntry(QWidget*, TableDocument&, Table&, TableEntry& entry) override {
        calls.push_back("entry " + entry.Name);
        return take(onEditEntry, false, entry);
    }
    std::unique_ptr<TableEntry> createEntry(QWidget*, TableDocument&, Table& table) override {
        calls.push_back("create in " + table.Name);
        return take(onCreateEntry, std::unique_ptr<TableEntry>(), table);
    }
    bool editProfile(QWidget*, TableDocument&, ProfileEntry& entry, bool isNew) override {
        calls.push_back(std::string("profile ") + (isNew ? "new" : entry.Name));
        return take(onEditProfile, false, entry, isNew);
    }
    std::optional<ExportOptions> chooseExport(QWidget*) override {
        calls.push_back("export");
        auto options = std::move(nextExport);
        nextExport.reset();
        return options;
    }
    void about(QWidget*) override { calls.push_back("about"); }
    // What the window handed the dialogs to check blueprint fields with.
    std::shared_ptr<const BlueprintIndex> known;
    void setKnownBlueprints(std::shared_ptr<const BlueprintIndex> index) override { known = std::move(index); }
    // The module a dialog's Browse "chose"; handed to the window once.
    std::optional<std::string> chosenModule;
    std::optional<std::string> takeChosenModule() override { return std::exchange(chosenModule, std::nullopt); }
    std::optional<ui::ToolbarChoice> nextToolbar;
    ui::ToolbarChoice customizeToolbar(QWidget*, const ui::ToolbarChoice& current) override {
        calls.push_back("customize");
        ui::ToolbarChoice choice = nextToolbar.value_or(current);
        nextToolbar.reset();
        return choice;
    }

private:
    template <class F, class R, class... Args>
    static R take(F& f, R otherwise, Args&&... args) {
        if (!f) return otherwise;
        auto once = std::move(f);
        f = nullptr;
        return once(std::forward<Args>(args)...);
    }
};

}  // namespace lootforge::test
