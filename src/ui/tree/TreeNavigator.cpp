#include "ui/tree/TreeNavigator.h"

#include <QTimer>
#include <QTreeView>

#include "model/TreeOutline.h"
#include "model/TreeSearch.h"
#include "ui/tree/TableTreeModel.h"

namespace lootforge::ui {

TreeNavigator::TreeNavigator(const TableDocument& doc, TableTreeModel& model, QTreeView& tree, QObject* parent)
    : QObject(parent), doc_(doc), model_(model), tree_(tree) {
    // Every change of the document reaches the model: a rebuild, a repaint
    // of the labels after each confirmed change, rows taken away or moved.
    // Rows inserted alone are left out: a first expansion makes them, and
    // every command that adds nodes ends with a repaint of the labels. So
    // are changes of other roles than the text (the greyed entries, worked
    // out a moment after the change that the labels already told).
    connect(&model_, &QAbstractItemModel::modelReset, this, &TreeNavigator::documentChanged);
    connect(&model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) documentChanged();
            });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &TreeNavigator::documentChanged);
    connect(&model_, &QAbstractItemModel::rowsMoved, this, &TreeNavigator::documentChanged);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &TreeNavigator::documentChanged);
}

TreeNavigator::~TreeNavigator() = default;

void TreeNavigator::documentChanged() {
    // The old outline may name nodes that are gone: drop it unread.
    search_.reset();
    outline_.reset();
    ++generation_;
    if (changePending_) return;
    changePending_ = true;
    QTimer::singleShot(0, this, [this] {
        changePending_ = false;
        emit changed();
    });
}

const TreeOutline& TreeNavigator::outline() {
    if (!outline_) outline_ = std::make_unique<TreeOutline>(doc_);
    return *outline_;
}

const TreeSearch& TreeNavigator::search() {
    if (!search_) search_ = std::make_unique<TreeSearch>(doc_, outline());
    return *search_;
}

QModelIndex TreeNavigator::indexAt(const std::vector<const TreeNode*>& path) {
    std::size_t shown = 0;
    const QModelIndex index = model_.indexAlong(path, &shown);
    return shown == path.size() ? index : QModelIndex();
}

bool TreeNavigator::reveal(std::size_t row) {
    const QModelIndex index = indexAt(outline().pathTo(row));
    if (!index.isValid()) return false;
    std::vector<QModelIndex> parents;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) parents.push_back(p);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) tree_.expand(*it);
    tree_.setCurrentIndex(index);
    tree_.scrollTo(index);
    return true;
}

std::optional<std::size_t> TreeNavigator::currentRow() {
    // An item that shows a node away from its own place (an entry under a
    // second reference to its table) stands at its node's own row.
    for (QModelIndex at = tree_.currentIndex(); at.isValid(); at = at.parent())
        if (const TreeNode* node = model_.nodeAt(at))
            if (auto row = outline().rowOf(*node)) return row;
    return std::nullopt;
}

}  // namespace lootforge::ui
