#pragma once
// The one place through which the main window's commands open their
// dialogs. The editor uses StandardDialogs (the real dialogs); tests of the
// window put in dialogs that answer from a script.

#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "model/ToolbarLayout.h"
#include "script/ScriptExporter.h"

class QWidget;

namespace lootforge {
class BlueprintIndex;
class ProfileEntry;
class Table;
class TableDocument;
class TableEntry;
}  // namespace lootforge

namespace lootforge::ui {

struct ToolbarChoice {
    std::vector<int> layout;  // command ids, 0 for a separator
    ToolbarOptions options;
};

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;

    // Table properties of `table`. A new table is not in the document yet;
    // the caller adds it on OK. True on OK, when every field has been
    // checked and applied.
    virtual bool editTable(QWidget* parent, TableDocument& doc, Table& table, bool isNew) = 0;

    // Table item properties of an existing entry of `table` (not a profile).
    // True on OK, when the entry has been changed.
    virtual bool editEntry(QWidget* parent, TableDocument& doc, Table& table, TableEntry& entry) = 0;

    // Table item properties of a new entry of `table` (not a profile table):
    // the entry on OK, not yet in the table; nothing on Cancel.
    virtual std::unique_ptr<TableEntry> createEntry(QWidget* parent, TableDocument& doc, Table& table) = 0;

    // Profile properties of `entry`, new (not yet in its table) or existing.
    // True on OK, when every field has been written.
    virtual bool editProfile(QWidget* parent, TableDocument& doc, ProfileEntry& entry, bool isNew) = 0;

    // The export's script file and styles; nothing when cancelled.
    virtual std::optional<ExportOptions> chooseExport(QWidget* parent) = 0;

    // The About box.
    virtual void about(QWidget* parent) = 0;

    // The toolbar customisation dialog, opened with the toolbar as it is;
    // the layout and options chosen (it has no Cancel: changes stand).
    virtual ToolbarChoice customizeToolbar(QWidget* parent, const ToolbarChoice& current) = 0;

    // The blueprints the document is now checked against (null: none), for
    // the blueprint fields of the dialogs opened from now on.
    virtual void setKnownBlueprints(std::shared_ptr<const BlueprintIndex> /*index*/) {}
    // The module file whose blueprints were last browsed and chosen since the
    // last call: the module the document is for. Nothing when none was.
    virtual std::optional<std::string> takeChosenModule() { return std::nullopt; }
};

}  // namespace lootforge::ui
