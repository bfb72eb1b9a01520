#pragma once
// Drag and drop in the table tree: what may be dragged (entries of one
// table, a table), where it lands (a table or a reference to it, between
// entries), and whether the core's rules allow it, so that the view shows
// the forbidden cursor before a refused drop is released. Entries move by
// default and are copied with Ctrl; a table dropped on a table of its type
// becomes a reference to it there. Each drop runs as one step through the
// step runner the window provides.

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

class QMimeData;

namespace lootforge {
class Table;
class TableDocument;
class TableEntry;
class TreeNode;
}  // namespace lootforge

namespace lootforge::ui {

class TableTreeModel;

class TreeDragDrop {
public:
    TreeDragDrop(TableDocument& doc, TableTreeModel& model);

    // Runs a drop's change and answers whether it changed the document.
    using StepRunner = std::function<bool(const QString& name, const std::function<bool()>& drop)>;
    void setStepRunner(StepRunner runner) { runStep_ = std::move(runner); }

    static QStringList mimeTypes();
    // Drag and drop flags of an item showing `node`.
    Qt::ItemFlags flags(const TreeNode& node) const;
    // The dragged items: the editor's XML of them (for other windows and
    // programs) and the nodes themselves (for this tree). None when they
    // are neither entries of one table nor one table.
    QMimeData* mimeData(const QModelIndexList& indexes) const;

    // `row` below `parent` as the view reports it (-1: on the item itself).
    bool canDrop(const QMimeData* data, Qt::DropAction action, int row, const QModelIndex& parent) const;
    bool drop(const QMimeData* data, Qt::DropAction action, int row, const QModelIndex& parent);

    // The string-table id of the message that refuses the drop; 0 when it
    // is allowed.
    int refusal(const QMimeData* data, Qt::DropAction action, int row, const QModelIndex& parent) const;

private:
    struct Landing {
        Table* into = nullptr;
        std::size_t at = 0;
    };
    Landing landing(int row, const QModelIndex& parent) const;
    // The dragged nodes, when this tree started the drag and they all still exist.
    std::vector<TreeNode*> draggedNodes(const QMimeData* data) const;

    TableDocument& doc_;
    TableTreeModel& model_;
    StepRunner runStep_;
};

}  // namespace lootforge::ui
