#include "ui/tree/TreeViewState.h"

#include <algorithm>

#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"

namespace lootforge::ui {

TreeViewState::Path TreeViewState::pathOf(const TableTreeModel& model, QModelIndex index) {
    Path path;
    for (; index.isValid(); index = index.parent()) path.push_back(model.nodeAt(index));
    return {path.rbegin(), path.rend()};
}

TreeViewState TreeViewState::capture(const TableTree& tree, const TableTreeModel& model) {
    TreeViewState state;
    // Only items whose children were made can be expanded; walking those
    // alone keeps the cost to what the view has shown.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        if (parent.isValid() && !model.isFilled(parent)) continue;
        const int rows = model.rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = model.index(row, 0, parent);
            if (!tree.isExpanded(child)) continue;
            state.expanded_.push_back(pathOf(model, child));
            pending.push_back(child);
        }
    }
    // Depth-first order may put a child before a sibling's children, but
    // every parent comes before its own children; shorter paths first
    // keeps that and expands from the top.
    std::stable_sort(state.expanded_.begin(), state.expanded_.end(),
                     [](const Path& a, const Path& b) { return a.size() < b.size(); });
    state.current_ = pathOf(model, tree.currentIndex());
    return state;
}

void TreeViewState::restore(TableTree& tree, TableTreeModel& model) const {
    for (const Path& path : expanded_) {
        std::size_t shown = 0;
        const QModelIndex index = model.indexAlong(path, &shown);
        if (shown == path.size()) tree.expand(index);
    }
    if (current_.empty()) return;
    const QModelIndex index = model.indexAlong(current_);
    if (!index.isValid()) return;
    tree.setCurrentIndex(index);
    tree.scrollTo(index);
}

}  // namespace lootforge::ui
