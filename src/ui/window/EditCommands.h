#pragma once
// The Edit commands of the main window: they work on the node of the
// selected tree item, open their dialogs through EditorDialogs and change
// the document, whose events bring the tree up to date. They leave the
// modified flag alone: the window runs them inside the undo history, whose
// clean state alone tells whether the document differs from its file.

#include <memory>
#include <optional>

#include "ui/window/CommandStates.h"

class QModelIndex;
class QWidget;

namespace lootforge {
class Table;
class TableDocument;
class TreeNode;
}  // namespace lootforge

namespace lootforge::ui {

class ClipboardCommands;
class EditorDialogs;
class TableTree;
class TableTreeModel;

class EditCommands {
public:
    EditCommands(TableDocument& doc, TableTreeModel& model, TableTree& tree, EditorDialogs& dialogs,
                 QWidget* window);
    ~EditCommands();

    // What the enabling rules need of the current selection.
    TreeSelection selection() const;
    // Runs Edit command `id`; does nothing where it does not apply.
    void run(int id);

private:
    QModelIndex selectedIndex() const;
    void properties(TreeNode& node);
    void tableProperties(TreeNode& node);
    void deleteNode(TreeNode& node);
    void insertNew(TreeNode& into, std::optional<std::size_t> after);
    void move(const QModelIndex& index, int direction);
    void insertTable(const QModelIndex& index);

    TableDocument& doc_;
    TableTreeModel& model_;
    TableTree& tree_;
    EditorDialogs& dialogs_;
    QWidget* window_;
    std::unique_ptr<ClipboardCommands> clipboard_;
};

}  // namespace lootforge::ui
