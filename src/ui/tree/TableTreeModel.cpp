#include "ui/tree/TableTreeModel.h"


#include <algorithm>
#include <unordered_set>

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>

#include "analysis/MissingBlueprints.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "ui/Texts.h"
#include "ui/tree/DeadEntryMarks.h"
#include "ui/tree/DocumentCopies.h"
#include "ui/tree/TreeDragDrop.h"

namespace lootforge::ui {

struct TableTreeModel::Item {
    TreeNode* node = nullptr;
    Item* parent = nullptr;
    bool filled = false;  // children made (expanded once)
    int rowInParent = 0;  // kept up to date by renumber()
    std::vector<std::unique_ptr<Item>> children;

    int row() const { return rowInParent; }
    // Rows of the children from `from` on, after an insertion, removal or move.
    void renumber(std::size_t from = 0) {
        for (std::size_t i = from; i < children.size(); ++i) children[i]->rowInParent = static_cast<int>(i);
    }
};

TableTreeModel::TableTreeModel(TableDocument& doc, QObject* parent)
    : QAbstractItemModel(parent),
      doc_(doc),
      root_(std::make_unique<Item>()),
      copies_(new DocumentCopies(doc, this)),
      dead_(new DeadEntryMarks(doc, *copies_, this)) {
    root_->filled = true;
    // The marks change the colour and the tooltip, never the text.
    connect(dead_, &DeadEntryMarks::changed, this,
            [this] { refreshRoles({Qt::ForegroundRole, Qt::ToolTipRole}); });
    rebuild();
}

TableTreeModel::~TableTreeModel() = default;

void TableTreeModel::setIconProvider(std::function<QIcon(ImageKind)> provider) {
    icons_ = std::move(provider);
}

// Items -------------------------------------------------------------------------------

TableTreeModel::Item* TableTreeModel::itemAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Item*>(index.internalPointer()) : root_.get();
}

QModelIndex TableTreeModel::indexOf(const Item* item) const {
    if (!item || item == root_.get()) return {};
    return createIndex(item->row(), 0, const_cast<Item*>(item));
}

TreeNode* TableTreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? itemAt(index)->node : nullptr;
}

QModelIndexList TableTreeModel::indexesOf(const TreeNode* node) const {
    QModelIndexList list;
    auto it = itemsOf_.find(node);
    if (it != itemsOf_.end())
        for (const Item* item : it->second) list << indexOf(item);
    return list;
}

QModelIndex TableTreeModel::indexAlong(const std::vector<const TreeNode*>& path, std::size_t* shown) {
    QModelIndex at;  // the invisible root above the category roots
    std::size_t found = 0;
    for (const TreeNode* node : path) {
        if (canFetchMore(at)) fetchMore(at);
        // The node may be shown in several places; the one under `at` is wanted.
        QModelIndex next;
        for (const QModelIndex& candidate : indexesOf(node))
            if (candidate.parent() == at) {
                next = candidate;
                break;
            }
        if (!next.isValid()) break;
        at = next;
        ++found;
    }
    if (shown) *shown = found;
    return at;
}

QModelIndex TableTreeModel::rootIndex(TableType type) const {
    auto i = static_cast<std::size_t>(type);
    return i < root_->children.size() ? indexOf(root_->children[i].get()) : QModelIndex();
}

bool TableTreeModel::isFilled(const QModelIndex& index) const { return itemAt(index)->filled; }

TableTreeModel::Item* TableTreeModel::addItem(Item* parent, TreeNode* node, std::size_t row) {
    auto item = std::make_unique<Item>();
    item->node = node;
    item->parent = parent;
    Item* raw = item.get();
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(row), std::move(item));
    parent->renumber(row);
    itemsOf_[node].push_back(raw);
    return raw;
}

// Drops the item and everything below it from the node index. The nodes are
// never touched: some of them may already be destroyed.
void TableTreeModel::forget(Item* item) {
    for (auto& child : item->children) forget(child.get());
    auto it = itemsOf_.find(item->node);
    if (it == itemsOf_.end()) return;
    auto& items = it->second;
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    if (items.empty()) itemsOf_.erase(it);
}

void TableTreeModel::removeItem(Item* item) {
    Item* parent = item->parent;
    const int row = item->row();
    beginRemoveRows(indexOf(parent), row, row);
    forget(item);
    parent->children.erase(parent->children.begin() + row);
    parent->renumber(static_cast<std::size_t>(row));
    endRemoveRows();
    // An emptied item fills itself again from the model when next expanded.
    if (parent != root_.get() && parent->children.empty()) parent->filled = false;
}

void TableTreeModel::removeItemsOf(const TreeNode* node) {
    for (;;) {
        auto it = itemsOf_.find(node);
        if (it == itemsOf_.end() || it->second.empty()) return;
        removeItem(it->second.back());
    }
}

void TableTreeModel::syncChildren(Item* item) {
    if (!item->filled) {
        // No child items to bring in line, but the view keeps whether the
        // row has children (its expand arrow) from when it was laid out;
        // a one-row dataChanged makes it ask again.
        if (item != root_.get()) {
            const QModelIndex index = indexOf(item);
            emit dataChanged(index, index);
        }
        return;
    }
    const std::vector<TreeNode*> wanted = item->node->children(doc_);
    const QModelIndex parentIndex = indexOf(item);
    auto& kids = item->children;

    // Items whose node is no longer shown here go, last first.
    const std::unordered_set<const TreeNode*> keep(wanted.begin(), wanted.end());
    for (std::size_t i = kids.size(); i-- > 0;) {
        if (keep.count(kids[i]->node)) continue;
        beginRemoveRows(parentIndex, static_cast<int>(i), static_cast<int>(i));
        forget(kids[i].get());
        kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(i));
        item->renumber(i);
        endRemoveRows();
    }

    // Then walk the wanted order: move items that stand elsewhere, insert new ones.
    std::unordered_set<const TreeNode*> present;
    for (const auto& kid : kids) present.insert(kid->node);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i < kids.size() && kids[i]->node == wanted[i]) continue;
        const int row = static_cast<int>(i);
        if (present.count(wanted[i])) {
            std::size_t from = i + 1;
            while (from < kids.size() && kids[from]->node != wanted[i]) ++from;
            if (from == kids.size()) continue;  // cannot happen: present means found
            beginMoveRows(parentIndex, static_cast<int>(from), static_cast<int>(from), parentIndex, row);
            auto moved = std::move(kids[from]);
            kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(from));
            kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(i), std::move(moved));
            item->renumber(i);
            endMoveRows();
        } else {
            beginInsertRows(parentIndex, row, row);
            addItem(item, wanted[i], i);
            endInsertRows();
            present.insert(wanted[i]);
        }
    }
    if (item != root_.get() && kids.empty()) item->filled = false;
}

void TableTreeModel::syncNode(const TreeNode* node) {
    auto it = itemsOf_.find(node);
    if (it == itemsOf_.end()) return;
    const std::vector<Item*> items = it->second;  // syncing may change the list
    for (Item* item : items) syncChildren(item);
}

void TableTreeModel::syncRoot(TableType type) {
    auto i = static_cast<std::size_t>(type);
    if (i < root_->children.size()) syncChildren(root_->children[i].get());
}

void TableTreeModel::syncTable(const Table& table) {
    syncNode(&table);
    // Every expanded reference whose target is this table shows its entries too.
    std::vector<const TreeNode*> references;
    for (const auto& [node, items] : itemsOf_)
        if (node->getKind() == NodeKind::TableRef &&
            static_cast<const TableRefEntry*>(node)->resolveTarget(doc_) == &table)
            references.push_back(node);
    for (const TreeNode* reference : references) syncNode(reference);
}

void TableTreeModel::refreshLabels() { refreshRoles({}); }

void TableTreeModel::refreshRoles(const QList<int>& roles) {
    // Only filled items have visible children whose labels may have changed.
    std::vector<Item*> stack{root_.get()};
    while (!stack.empty()) {
        Item* item = stack.back();
        stack.pop_back();
        if (item->children.empty()) continue;
        emit dataChanged(index(0, 0, indexOf(item)),
                         index(static_cast<int>(item->children.size()) - 1, 0, indexOf(item)), roles);
        for (auto& child : item->children) stack.push_back(child.get());
    }
}

void TableTreeModel::rebuild() {
    beginResetModel();
    documentChanged();
    root_->children.clear();
    itemsOf_.clear();
    for (const auto& category : doc_.categoryRoots())
        if (category) addItem(root_.get(), category.get(), root_->children.size());
    endResetModel();
}

// QAbstractItemModel ------------------------------------------------------------------

QModelIndex TableTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Item* item = itemAt(parent);
    if (column != 0 || row < 0 || static_cast<std::size_t>(row) >= item->children.size()) return {};
    return createIndex(row, 0, item->children[static_cast<std::size_t>(row)].get());
}

QModelIndex TableTreeModel::parent(const QModelIndex& child) const {
    return child.isValid() ? indexOf(itemAt(child)->parent) : QModelIndex();
}

int TableTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return static_cast<int>(itemAt(parent)->children.size());
}

int TableTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool TableTreeModel::hasChildren(const QModelIndex& parent) const {
    const Item* item = itemAt(parent);
    if (item->filled) return !item->children.empty();
    return item->node && item->node->hasChildren(doc_);
}

bool TableTreeModel::canFetchMore(const QModelIndex& parent) const {
    const Item* item = itemAt(parent);
    return !item->filled && item->node && item->node->hasChildren(doc_);
}

void TableTreeModel::fetchMore(const QModelIndex& parent) {
    Item* item = itemAt(parent);
    if (item->filled || !item->node) return;
    const std::vector<TreeNode*> kids = item->node->children(doc_);
    if (kids.empty()) return;
    item->filled = true;
    beginInsertRows(parent, 0, static_cast<int>(kids.size()) - 1);
    item->children.reserve(kids.size());
    for (TreeNode* kid : kids) addItem(item, kid, item->children.size());
    endInsertRows();
}

QVariant TableTreeModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = nodeAt(index);
    if (!node) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return fromAnsi(node->getLabel(doc_));
    case Qt::DecorationRole:
        if (blueprints_ && isBlueprintMissing(node))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return icons_ ? QVariant(icons_(node->getImage())) : QVariant();
    case Qt::ForegroundRole:
        if (!dead_->reason(node).empty()) return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::ToolTipRole: {
        QStringList lines;
        if (blueprints_) {
            const QString missing = missingBlueprint(node);
            if (!missing.isEmpty()) lines << missing;
        }
        if (const std::string reason = dead_->reason(node); !reason.empty()) lines << fromAnsi(reason);
        if (lines.isEmpty()) return {};
        return lines.join(QLatin1Char('\n'));
    }
    default: return {};
    }
}

bool TableTreeModel::isBlueprintMissing(const TreeNode* node) const {
    const auto* entry = dynamic_cast<const TableEntry*>(node);
    if (!entry || !blueprints_) return false;
    const std::optional<BlueprintKind> kind = blueprintKindOf(*entry);
    return kind && !blueprints_->contains(entry->Name, *kind);
}

QString TableTreeModel::missingBlueprint(const TreeNode* node) const {
    if (!isBlueprintMissing(node)) return {};
    // Only here, for the one entry asked about, are the nearest names sought.
    const auto* entry = static_cast<const TableEntry*>(node);
    const std::optional<BlueprintProblem> problem = checkBlueprint(*blueprints_, *entry, true);
    if (!problem) return {};
    QString reason = fromAnsi(describeBlueprintProblem(*problem));
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    return tr("Missing: %1").arg(reason);
}

void TableTreeModel::setBlueprintIndex(std::shared_ptr<const BlueprintIndex> index) {
    blueprints_ = std::move(index);
    refreshLabels();  // every icon and tooltip is asked for again
}

bool TableTreeModel::deadEntriesPending() const { return dead_->pending(); }

Qt::ItemFlags TableTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags plain = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return dragDrop_ ? plain | dragDrop_->flags(*nodeAt(index)) : plain;
}

// Drag and drop: the rules are TreeDragDrop's.

Qt::DropActions TableTreeModel::supportedDragActions() const {
    return dragDrop_ ? Qt::MoveAction | Qt::CopyAction : Qt::IgnoreAction;
}

Qt::DropActions TableTreeModel::supportedDropActions() const { return supportedDragActions(); }

QStringList TableTreeModel::mimeTypes() const { return dragDrop_ ? TreeDragDrop::mimeTypes() : QStringList(); }

QMimeData* TableTreeModel::mimeData(const QModelIndexList& indexes) const {
    return dragDrop_ ? dragDrop_->mimeData(indexes) : nullptr;
}

bool TableTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                     const QModelIndex& parent) const {
    return dragDrop_ && dragDrop_->canDrop(data, action, row, parent);
}

bool TableTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                  const QModelIndex& parent) {
    return dragDrop_ && dragDrop_->drop(data, action, row, parent);
}

// Document events ---------------------------------------------------------------------

void TableTreeModel::documentChanged() {
    copies_->documentChanged();
    dead_->documentChanged();
    emit documentEdited();
}

// rebuild() tells of the change.
void TableTreeModel::documentReset() {
    dead_->forgetTables();
    rebuild();
    emit documentReplaced();
}
void TableTreeModel::documentLoaded() {
    dead_->forgetTables();
    rebuild();
    emit documentReplaced();
}
// Undo and redo keep the objects of what they did not touch; the view
// restores its expanded items and selection over the rebuilt items.
void TableTreeModel::documentRestored() { rebuild(); }

void TableTreeModel::tableAdded(Table& table) {
    documentChanged();
    if (TableDocument::isShownAtRoot(table)) insertAtRoot(table);
}

void TableTreeModel::insertAtRoot(Table& table) {
    // By binary search in the root's name order: adding a table to a root
    // of thousands costs no sort.
    auto r = static_cast<std::size_t>(table.Type);
    if (r >= root_->children.size()) return;
    Item* category = root_->children[r].get();
    if (!category->filled) return;
    auto& kids = category->children;
    const auto at = std::lower_bound(kids.begin(), kids.end(), &table, [&](const auto& kid, const Table* t) {
        return category->node->compareChildren(doc_, *kid->node, *t) < 0;
    });
    const auto row = static_cast<std::size_t>(at - kids.begin());
    if (auto items = itemsOf_.find(&table); items != itemsOf_.end())
        for (const Item* item : items->second)
            if (item->parent == category) return;  // shown there already
    beginInsertRows(indexOf(category), static_cast<int>(row), static_cast<int>(row));
    addItem(category, &table, row);
    endInsertRows();
}
void TableTreeModel::tableShownAtRoot(Table& table) {
    documentChanged();
    // The event may come before the table's flags say so (a table made
    // global), so the item goes in whatever the flags say.
    insertAtRoot(table);
}
void TableTreeModel::tableRemovedFromRoot(Table& table) {
    documentChanged();
    // The event comes before the table's state changes; its root item goes now.
    for (const QModelIndex& i : indexesOf(&table)) {
        Item* item = itemAt(i);
        if (item->parent && item->parent->node && item->parent->node->getKind() == NodeKind::Category) {
            removeItem(item);
            break;
        }
    }
}

void TableTreeModel::tableItemsRemoved(Table& table) {
    documentChanged();
    removeItemsOf(&table);
}

void TableTreeModel::tableDeleted(Table& table) {
    documentChanged();
    dead_->tableDeleted(table);
    removeItemsOf(&table);
}

void TableTreeModel::entryInserted(Table& table, std::size_t index) { entriesInserted(table, index, 1); }

void TableTreeModel::entriesInserted(Table& table, std::size_t first, std::size_t count) {
    documentChanged();
    if (!insertEntryItems(table, first, count)) {
        syncTable(table);
        return;
    }
    if (table.entries.size() != count) return;
    // The table's first entries: its rows that were never expanded, and those
    // of references to it, gain their expand arrow.
    std::vector<Item*> unfilled;
    auto collect = [&](const TreeNode* node) {
        auto it = itemsOf_.find(node);
        if (it != itemsOf_.end())
            for (Item* item : it->second)
                if (!item->filled) unfilled.push_back(item);
    };
    collect(&table);
    for (const TableRefEntry* reference : doc_.referencesTo(table)) collect(reference);
    for (Item* item : unfilled) syncChildren(item);
}

bool TableTreeModel::insertEntryItems(Table& table, std::size_t first, std::size_t count) {
    if (count == 0 || first + count > table.entries.size()) return false;
    // The items that show the table's entries: its own, and those of the
    // references that resolve to it (a new reference in the batch is not
    // shown yet, and so has no items).
    std::vector<Item*> shown;
    auto collect = [&](const TreeNode* node) {
        auto it = itemsOf_.find(node);
        if (it != itemsOf_.end())
            for (Item* item : it->second)
                if (item->filled) shown.push_back(item);
    };
    collect(&table);
    for (const TableRefEntry* reference : doc_.referencesTo(table)) collect(reference);
    for (Item* item : shown)
        if (item->children.size() + count != table.entries.size()) return false;
    for (Item* item : shown) {
        beginInsertRows(indexOf(item), static_cast<int>(first), static_cast<int>(first + count - 1));
        auto& kids = item->children;
        std::vector<std::unique_ptr<Item>> made;
        made.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            auto child = std::make_unique<Item>();
            child->node = table.entries[first + i].get();
            child->parent = item;
            itemsOf_[child->node].push_back(child.get());
            made.push_back(std::move(child));
        }
        kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(made.begin()),
                    std::make_move_iterator(made.end()));
        item->renumber(first);
        endInsertRows();
    }
    return true;
}

void TableTreeModel::entryDeleted(TableEntry& entry) {
    documentChanged();
    removeItemsOf(&entry);
    // The last entry gone: the table's rows that were never expanded, and
    // those of references to it, lose their expand arrow.
    if (entry.table && entry.table->entries.empty()) syncTable(*entry.table);
}

void TableTreeModel::entriesReordered(Table& table) {
    documentChanged();
    syncTable(table);
}

void TableTreeModel::referenceRetargeted(TableRefEntry& reference) {
    // Its expanded items show the new target's entries from now on.
    documentChanged();
    syncNode(&reference);
}

void TableTreeModel::labelsChanged() {
    // Every edit of a field ends here: a weight, a range or a flag may have
    // changed which entries can act.
    documentChanged();
    for (int type = 0; type < 4; ++type) syncRoot(static_cast<TableType>(type));
    refreshLabels();
}

}  // namespace lootforge::ui
