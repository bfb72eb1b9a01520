#pragma once
// Cut, Copy, Paste and Duplicate of the main window. The clipboard holds
// the document file's XML for what was copied, under the editor's own MIME
// type and as plain text; the rules of what a paste may add are the core's
// (model/PasteRules.h), and its reading is the loader's
// (document/ClipboardXml.h).

#include <QString>

#include <string>
#include <vector>

class QMimeData;
class QModelIndex;
class QWidget;

namespace lootforge {
class Table;
class TableDocument;
class TableEntry;
class TreeNode;
}  // namespace lootforge

namespace lootforge::ui {

class TableTree;
class TableTreeModel;

class ClipboardCommands {
public:
    ClipboardCommands(TableDocument& doc, TableTreeModel& model, TableTree& tree, QWidget* window);

    // Whether the selection can be copied (an entry, or a table that is not
    // the profile table), and whether the clipboard holds text to try.
    static bool canCopy(const TreeNode* selected);
    static bool clipboardHasText();

    // Each answers whether the document changed.
    bool copy();
    bool cut();
    bool paste();
    bool duplicate();

    // The clipboard data for a table, or for entries of one table.
    static QMimeData* mimeFor(const std::string& xml);

private:
    // The selected entries (all of the current item's table) or the
    // selected table; the XML that copies them, empty when nothing can be.
    std::string selectionXml() const;
    std::vector<TableEntry*> selectedEntries() const;
    Table* selectedTable() const;
    // Selects the `count` items from `row` under `parent` (what was pasted),
    // or a table's first item.
    void selectPasted(const QModelIndex& parent, int row, int count);
    void selectTable(const Table& table);
    void refuse(int stringId);

    TableDocument& doc_;
    TableTreeModel& model_;
    TableTree& tree_;
    QWidget* window_;
};

}  // namespace lootforge::ui
