#pragma once
// What the tree view shows beyond the document: its expanded items and its
// current item, kept as paths of nodes so that they survive a rebuild of the
// model (after an undo or a redo) wherever their nodes still exist.

#include <QModelIndex>

#include <vector>

namespace lootforge {
class TreeNode;
}

namespace lootforge::ui {

class TableTree;
class TableTreeModel;

class TreeViewState {
public:
    static TreeViewState capture(const TableTree& tree, const TableTreeModel& model);
    // Expands every kept item whose path still leads to it, parents first,
    // and makes the kept current item current again (or the deepest part of
    // its path that still exists).
    void restore(TableTree& tree, TableTreeModel& model) const;

private:
    using Path = std::vector<const TreeNode*>;  // from the category root down

    static Path pathOf(const TableTreeModel& model, QModelIndex index);

    std::vector<Path> expanded_;  // parents before children
    Path current_;
};

}  // namespace lootforge::ui
