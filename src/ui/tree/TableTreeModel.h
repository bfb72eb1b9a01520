#pragma once
// The table tree as a Qt item model. Items are made on demand: the four
// roots at once, an item's children the first time the view fetches them
// (on first expansion). An item holds its node and its parent item and
// nothing else; label, icon and "has children" are asked of the node each
// time. The same table shown under its root and under several expanded
// references has one set of items in each place, all kept in step with the
// document through its observer events.

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/DocumentObserver.h"
#include "model/Enums.h"

namespace lootforge {
class BlueprintIndex;
class TableDocument;
class TreeNode;
}  // namespace lootforge

namespace lootforge::ui {

class DeadEntryMarks;
class DocumentCopies;
class TreeDragDrop;

class TableTreeModel : public QAbstractItemModel, public DocumentObserver {
    Q_OBJECT
public:
    explicit TableTreeModel(TableDocument& doc, QObject* parent = nullptr);
    ~TableTreeModel() override;

    // Icons for the node images; without one the items show none.
    void setIconProvider(std::function<QIcon(ImageKind)> provider);

    // The node an index shows (null for the invisible root).
    TreeNode* nodeAt(const QModelIndex& index) const;
    // Every index that currently shows `node`.
    QModelIndexList indexesOf(const TreeNode* node) const;
    // The item at the end of `path` (category root first), making the items
    // along it that were never made, as expanding them would. Where the tree
    // does not show the whole path, the item of its longest shown beginning
    // (invalid when not even the first node is shown); `shown`, when given,
    // tells how many of the path's nodes that item covers. Nodes are only
    // compared, never followed, so a path may name nodes that are gone.
    QModelIndex indexAlong(const std::vector<const TreeNode*>& path, std::size_t* shown = nullptr);
    // The index of root `type`.
    QModelIndex rootIndex(TableType type) const;
    // Whether the item's children have been made (it was expanded once).
    bool isFilled(const QModelIndex& index) const;

    // Drops every item and builds the four roots again; what is worked out
    // of the document (its copies, the greyed entries) is due again.
    void rebuild();

    // The blueprints the game finds for the document's module: entries whose
    // blueprint it lacks show a warning icon, and the reason with the
    // nearest names in their tooltip. Null: no check.
    void setBlueprintIndex(std::shared_ptr<const BlueprintIndex> index);
    const BlueprintIndex* blueprintIndex() const { return blueprints_.get(); }
    // Why the node's blueprint is missing, with suggestions; empty when it
    // is not (or the node needs none, or nothing is checked).
    QString missingBlueprint(const TreeNode* node) const;
    // Copies of the document's tables for work on other threads, kept in
    // step with the document's events.
    DocumentCopies& copies() { return *copies_; }
    // True while the greyed entries are still being worked out after a
    // change (the tables that are never called).
    bool deadEntriesPending() const;

    // What may be dragged and where it may land; none: no drag and drop.
    void setDragDrop(TreeDragDrop* dragDrop) { dragDrop_ = dragDrop; }

signals:
    // A new or loaded document replaced the old one, or the document was
    // emptied (an Open that failed); not an undo or redo.
    void documentReplaced();
    // The document changed in any way: every event the document tells its
    // observer, whether or not the tree shows what changed (an entry added
    // to a table that was never expanded moves no row). Emitted as the tree
    // begins to follow the event: a listener reads the document or the tree
    // on a later turn of the event loop.
    void documentEdited();

public:

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // DocumentObserver
    void documentReset() override;
    void documentLoaded() override;
    void documentRestored() override;
    void tableAdded(Table& table) override;
    void tableShownAtRoot(Table& table) override;
    void tableRemovedFromRoot(Table& table) override;
    void tableItemsRemoved(Table& table) override;
    void tableDeleted(Table& table) override;
    void entryInserted(Table& table, std::size_t index) override;
    void entriesInserted(Table& table, std::size_t first, std::size_t count) override;
    void entryDeleted(TableEntry& entry) override;
    void entriesReordered(Table& table) override;
    void referenceRetargeted(TableRefEntry& reference) override;
    void labelsChanged() override;

private:
    struct Item;

    Item* itemAt(const QModelIndex& index) const;
    QModelIndex indexOf(const Item* item) const;
    Item* addItem(Item* parent, TreeNode* node, std::size_t row);
    void forget(Item* item);
    void removeItem(Item* item);
    void removeItemsOf(const TreeNode* node);
    // Brings the children of a filled item in line with its node's children.
    void syncChildren(Item* item);
    void syncNode(const TreeNode* node);
    void syncRoot(TableType type);
    // Puts the table's item under its root, in name order, unless it is there.
    void insertAtRoot(Table& table);
    // Syncs the table's items and the items of every reference shown with it.
    void syncTable(const Table& table);
    // Adds items for entries `first` to `first + count - 1` of the table
    // under every filled item that shows its entries; false where an item
    // is not in step with the table, which then needs a full sync.
    bool insertEntryItems(Table& table, std::size_t first, std::size_t count);
    void refreshLabels();
    // The same for some roles only; none: all.
    void refreshRoles(const QList<int>& roles);
    bool isBlueprintMissing(const TreeNode* node) const;
    // Every document event: what is worked out of the document (the copies,
    // the dead entries) is due again, and documentEdited is emitted.
    void documentChanged();

    TableDocument& doc_;
    std::function<QIcon(ImageKind)> icons_;
    std::unique_ptr<Item> root_;
    std::unordered_map<const TreeNode*, std::vector<Item*>> itemsOf_;
    DocumentCopies* copies_;
    DeadEntryMarks* dead_;
    std::shared_ptr<const BlueprintIndex> blueprints_;
    TreeDragDrop* dragDrop_ = nullptr;
};

}  // namespace lootforge::ui
