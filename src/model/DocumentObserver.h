#pragma once
// How the table tree learns of changes to the document. The model calls
// these; the tree brings its items up to date. All defaults do nothing.
//
// Every event tells the state the document is in once the operation is
// complete: a table announced as shown at its root stays there, and one
// taken from its root is not shown there at the end.

#include <cstddef>

namespace lootforge {

class Table;
class TableEntry;
class TableRefEntry;

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;

    // The document was emptied and rebuilt: rebuild the tree from its roots.
    virtual void documentReset() {}
    // A new or loaded document is complete: its references are counted and
    // its profile table is there. The tree rebuilds from scratch; events
    // heard since the last documentReset may be forgotten.
    virtual void documentLoaded() {}
    // A table joined the document and is shown under its category root.
    virtual void tableAdded(Table&) {}
    // A table already in the document is now also shown under its root.
    virtual void tableShownAtRoot(Table&) {}
    // A table's item under its root goes; its items inside references stay.
    virtual void tableRemovedFromRoot(Table&) {}
    // Every tree item of the table goes (it is now shown only inside references).
    virtual void tableItemsRemoved(Table&) {}
    // The table is about to be destroyed; its entries have already been deleted.
    virtual void tableDeleted(Table&) {}
    // A table took a new name: its label and its place under its root change,
    // and so do the labels of the references that show it.
    virtual void tableRenamed(Table&) {}
    // An entry was inserted into a table at this index.
    virtual void entryInserted(Table&, std::size_t) {}
    // `count` entries were inserted together from index `first` on (a
    // paste); by default told as that many single insertions, in order.
    virtual void entriesInserted(Table& table, std::size_t first, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) entryInserted(table, first + i);
    }
    // The entry at this index of the table is about to leave it.
    virtual void entryAboutToBeRemoved(Table&, std::size_t) {}
    // The entry is about to be destroyed (already out of its table).
    virtual void entryDeleted(TableEntry&) {}
    // One entry moved from index `from` to index `to` (Move Up / Move Down);
    // the others kept their order. entriesReordered follows for listeners
    // that only re-sort.
    virtual void entryMoved(Table&, std::size_t /*from*/, std::size_t /*to*/) {}
    // A table's entries changed order.
    virtual void entriesReordered(Table&) {}
    // A table reference now points elsewhere (its Name has changed, or
    // another table now carries its name): the items below it must go, and
    // its label changes.
    virtual void referenceRetargeted(TableRefEntry&) {}
    // Labels may have changed (a rename, a new decision mode).
    virtual void labelsChanged() {}
    // An undo or redo brought the document to another state at once: the
    // tree rebuilds from the roots. Tables and entries that are still in
    // the document are the same objects as before, so their items may keep
    // their expansion and selection; the others are gone.
    virtual void documentRestored() {}
};

}  // namespace lootforge
