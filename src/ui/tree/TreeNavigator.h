#pragma once
// Takes the table tree to a node's own place. The outline of the document
// gives the path from the category root; the model makes the items along it
// that were never made, as expanding them would. Outline and search are made
// on first use and again after each change of the document, which the model
// tells by its signals.

#include <QObject>
#include <QModelIndex>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QTreeView;

namespace lootforge {
class TableDocument;
class TreeNode;
class TreeOutline;
class TreeSearch;
}  // namespace lootforge

namespace lootforge::ui {

class TableTreeModel;

class TreeNavigator : public QObject {
    Q_OBJECT
public:
    TreeNavigator(const TableDocument& doc, TableTreeModel& model, QTreeView& tree, QObject* parent = nullptr);
    ~TreeNavigator() override;

    // The outline and the search of the document as it is now.
    const TreeOutline& outline();
    const TreeSearch& search();
    // Counts the changes of the document seen so far: results worked out
    // under another count are stale.
    unsigned generation() const { return generation_; }

    // The item at the end of `path` (category root first), making the items
    // along it; invalid when the tree does not show that path.
    QModelIndex indexAt(const std::vector<const TreeNode*>& path);
    // Selects the item of an outline row, expands its parents and scrolls to
    // it; false when the tree has no such item.
    bool reveal(std::size_t row);
    // The outline row of the node of the current item; none without one.
    std::optional<std::size_t> currentRow();

    // Outline and search are made again when next asked for.
    void documentChanged();

signals:
    // The document changed; sent once the event loop runs, once for a burst.
    void changed();

private:
    const TableDocument& doc_;
    TableTreeModel& model_;
    QTreeView& tree_;
    std::unique_ptr<TreeOutline> outline_;
    std::unique_ptr<TreeSearch> search_;
    unsigned generation_ = 0;
    bool changePending_ = false;
};

}  // namespace lootforge::ui
