/*
 * Keeps the document's tables in step with the name indexes, reference counts and tree rows
 * derived from them while tables and entries are added, renamed, moved and deleted. tables_ owns
 * the tables; byName_ and refsByName_ hold bare pointers to them and their entries, so the indexes
 * must let go before an object is destroyed. Adding or renaming a table in the document takes a
 * NameSnapshot, updates the indexes and then calls settle to correct counts and report
 * differences. Edits to a table's content call aboutToChange before writing, and the observer,
 * when set, hears of the result.
 */
#include "model/TableDocument.h"

#include <algorithm>

#include "model/ChangeRecorder.h"
#include "model/DocumentObserver.h"
#include "resources/StringTable.h"

namespace lootforge {

TableDocument::TableDocument() {
    // The numeric value of a TableType is its root's index, which categoryRoot relies on.
    for (int type = 0; type < 4; ++type)
        roots_[static_cast<std::size_t>(type)] = std::make_unique<CategoryNode>(*this, static_cast<TableType>(type));
}

TableDocument::~TableDocument() = default;

CategoryNode& TableDocument::categoryRoot(TableType type) const {
    // An out-of-range type lands on the nearest root: 7 gives root 3, -1 gives root 0.
    int i = std::clamp(toInt(type), 0, 3);
    return *roots_[static_cast<std::size_t>(i)];
}

Prompter& TableDocument::prompter() const {
    static SilentPrompter silent;
    return prompter_ ? *prompter_ : silent;
}

Answer TableDocument::ask(int stringId, Buttons buttons) const {
    return prompter().ask(makePrompt(stringId, buttons, PromptOwner::MainWindow));
}

// Lookup ------------------------------------------------------------------------

Table* TableDocument::findTable(std::string_view name, TableType type) const {
    // NameHash and std::equal_to<> are transparent, so the view is looked up without building a
    // std::string.
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // The list is in document order, so the first match is also the first such table in the
    // document.
    for (Table* t : it->second)
        if (type == AnyTableType || t->Type == type) return t;
    return nullptr;
}

int TableDocument::indexOf(const Table& table) const {
    for (std::size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].get() == &table) return static_cast<int>(i);
    return -1;
}

void TableDocument::indexTable(Table& table, bool appended) {
    auto& sameName = byName_[table.Name];
    // An appended table is last in tables_, so the end of the list is its place and no position
    // search is needed.
    if (appended) {
        sameName.push_back(&table);
        return;
    }
    // A renamed table takes its place among the tables of its new name.
    int position = indexOf(table);
    // With namesakes at positions 2 and 7, a table at 4 goes between them. The table must already
    // stand in tables_, since indexOf would otherwise give -1 and put it first.
    auto at = std::find_if(sameName.begin(), sameName.end(),
                           [&](Table* t) { return indexOf(*t) > position; });
    sameName.insert(at, &table);
}

void TableDocument::unindexTable(Table& table) {
    // Looks under the current Name, so this has to run before the name is overwritten.
    auto it = byName_.find(std::string_view(table.Name));
    if (it == byName_.end()) return;
    auto& sameName = it->second;
    sameName.erase(std::remove(sameName.begin(), sameName.end(), &table), sameName.end());
    if (sameName.empty()) byName_.erase(it);
}

// Document life -------------------------------------------------------------------

void TableDocument::newDocument(bool withProfileTable) {
    // The recorder hears of each table while it still exists and is still in the document.
    if (recorder_)
        for (const auto& t : tables_) recorder_->tableLeaving(*t);
    byName_.clear();
    refsByName_.clear();
    counted_.clear();
    tables_.clear();
    for (int type = 0; type < 4; ++type)
        roots_[static_cast<std::size_t>(type)] = std::make_unique<CategoryNode>(*this, static_cast<TableType>(type));
    DocumentObserver* observer = observer_;
    observer_ = nullptr;  // the reset below rebuilds the whole tree at once
    if (withProfileTable) ensureProfilesTable();
    observer_ = observer;
    path.clear();
    modified = false;
    if (observer_) observer_->documentReset();
    // Without the profile table the document is about to be filled (a
    // load); finishLoad announces it once it is complete.
    if (withProfileTable && observer_) observer_->documentLoaded();
}

void TableDocument::ensureProfilesTable() {
    for (const auto& t : tables_)
        if (t->Type == TableType::Profile) return;
    auto profiles = std::make_unique<Table>(TableType::Profile, "Profiles");
    // Global keeps the table at its root whatever its reference count.
    profiles->Global = true;
    addTable(std::move(profiles));
}

void TableDocument::finishLoad() {
    // Counted afresh: whatever was added to the tables while they were read
    // is counted once, now that every table is there to resolve to.
    refsByName_.clear();
    counted_.clear();
    // countReference adds to the count it finds, so old counts must be zero before afterLoad runs.
    for (auto& t : tables_) t->referenceCount = 0;
    for (auto& t : tables_) t->afterLoad(*this);
    for (auto& root : roots_) root->invalidateRows();
    ensureProfilesTable();
    if (observer_) observer_->documentLoaded();
}

Table& TableDocument::addTable(std::unique_ptr<Table> table) {
    // The table object stays where it is when its owning pointer moves into tables_, so this
    // reference remains valid.
    Table& added = *table;
    // References that already carry the new table's name may resolve to it.
    NameSnapshot before = snapshotNames({added.Name});
    tables_.push_back(std::move(table));
    indexTable(added, true);
    categoryRoot(added.Type).invalidateRows();
    std::vector<TableRefEntry*> own;
    // The table's own references enter the index before settle, so that those naming the table
    // itself are part of its recount.
    for (auto& e : added.entries) {
        if (e->getKind() != NodeKind::TableRef) continue;
        auto& r = static_cast<TableRefEntry&>(*e);
        if (isCounted(r)) continue;
        indexReference(r);
        own.push_back(&r);
    }
    // Counts the table's own references to itself too; announces the table.
    settle(before);
    // References to the table's own name are left out because settle has counted them. For a new
    // table "a" holding references to "a" and "b", settle covers "a" and this loop adds one to
    // "b".
    for (TableRefEntry* r : own)
        if (r->Name != added.Name)
            if (Table* target = r->resolveTarget(*this)) addReferenceTo(*target);
    return added;
}

std::unique_ptr<Table> TableDocument::takeTable(Table& table) {
    int i = indexOf(table);
    if (i < 0) return nullptr;
    // Told before the table leaves tables_ and the name index.
    if (recorder_) recorder_->tableLeaving(table);
    unindexTable(table);
    categoryRoot(table.Type).invalidateRows();
    auto taken = std::move(tables_[static_cast<std::size_t>(i)]);
    tables_.erase(tables_.begin() + i);
    return taken;
}

void TableDocument::destroyTable(Table& table) {
    // Sent first, while the table and its entries are still intact.
    if (observer_) observer_->tableDeleted(table);
    for (auto& e : table.entries)
        if (e->getKind() == NodeKind::TableRef) unindexReference(static_cast<TableRefEntry&>(*e));
    // The returned owner is dropped, so the table is destroyed here and `table` must not be used
    // afterwards.
    takeTable(table);
}

// Names and numbers -------------------------------------------------------------------

bool TableDocument::renameTable(Table& table, const std::string& newName) {
    if (newName == table.Name) return true;
    if (int problem = checkTableName(&table, table.Type, newName)) {
        ask(problem, Buttons::Ok);
        return false;
    }
    // A table being created is not in the document yet: nothing refers to
    // it, and the references that carry its new name are counted when it is
    // added.
    if (indexOf(table) < 0) {
        table.Name = newName;
        if (observer_) observer_->labelsChanged();
        return true;
    }
    // A copy, because table.Name is overwritten below while the old name is still needed.
    const std::string oldName = table.Name;
    NameSnapshot before = snapshotNames({oldName, newName});
    aboutToChange(table);
    // Every reference that carries the old name follows, whatever its type.
    if (auto it = refsByName_.find(std::string_view(oldName)); it != refsByName_.end()) {
        // The list is moved out and its slot erased before refsByName_[newName] may insert and
        // rehash, which would invalidate `it`. The entries stay in counted_ throughout.
        std::vector<TableRefEntry*> moved = std::move(it->second);
        refsByName_.erase(it);
        // Every owning table is announced before any reference is rewritten, so a recorder is told
        // ahead of the first change.
        for (TableRefEntry* r : moved) aboutToChange(*r->table);
        for (TableRefEntry* r : moved) r->renameReferences(oldName, newName);
        auto& named = refsByName_[newName];
        named.insert(named.end(), moved.begin(), moved.end());
    }
    unindexTable(table);
    table.Name = newName;
    indexTable(table, false);
    categoryRoot(table.Type).invalidateRows();
    // The references that carried the new name already now count too.
    settle(before);
    if (observer_) {
        observer_->labelsChanged();
        observer_->tableRenamed(table);
    }
    return true;
}

void TableDocument::setGlobal(Table& table, bool global) {
    if (global == table.Global) return;
    aboutToChange(table);
    // Without references the table is shown at its root whether global or not, so the tree needs
    // no event.
    if (table.referenceCount > 0) {
        if (global)
            showAtRoot(table);
        else if (observer_)
            observer_->tableRemovedFromRoot(table);
    }
    table.Global = global;
    categoryRoot(table.Type).invalidateRows();
}

// Entries -----------------------------------------------------------------------------

std::size_t TableDocument::insertEntry(Table& table, std::unique_ptr<TableEntry> entry,
                                       std::optional<std::size_t> after) {
    std::size_t index = table.entries.size();
    // In a table of 3 entries, `after` 1 gives index 2, and `after` 9 is held to 3, the end.
    if (after) index = std::min(*after + 1, table.entries.size());
    TableEntry& inserted = *entry;
    aboutToChange(table);
    table.entries.insert(table.entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    if (observer_) observer_->entryInserted(table, index);
    // A reference counts once it stands in its table.
    if (inserted.getKind() == NodeKind::TableRef) {
        auto& r = static_cast<TableRefEntry&>(inserted);
        if (!isCounted(r)) {
            indexReference(r);
            if (Table* target = r.resolveTarget(*this)) addReferenceTo(*target);
        }
    }
    return index;
}

void TableDocument::moveEntry(Table& table, const TableEntry& entry, int direction) {
    int i = table.indexOf(entry);
    if (i < 0) return;
    auto at = static_cast<std::size_t>(i);
    // Worked out ahead of the swap so that a move past either end, or a direction other than -1 or
    // 1, leaves the table's revision alone.
    const bool moves = (direction == -1 && at > 0) || (direction == 1 && at + 1 < table.entries.size());
    if (moves) aboutToChange(table);
    if (direction == -1 && at > 0)
        std::swap(table.entries[at], table.entries[at - 1]);
    else if (direction == 1 && at + 1 < table.entries.size())
        std::swap(table.entries[at], table.entries[at + 1]);
    else
        return;
    if (observer_) {
        observer_->entryMoved(table, at, direction == -1 ? at - 1 : at + 1);
        observer_->entriesReordered(table);
    }
}

bool TableDocument::deleteEntry(TableEntry& entry, bool ask) {
    // The reference is released first because that can be refused, and a refusal must leave the
    // entry in its table.
    if (entry.getKind() == NodeKind::TableRef &&
        !releaseEntryReference(static_cast<TableRefEntry&>(entry), ask))
        return false;
    Table* owner = entry.table;
    // An entry that is in no table gets index -1: nothing is removed or destroyed, and only
    // entryDeleted is sent.
    int index = owner ? owner->indexOf(entry) : -1;
    if (index >= 0) aboutToChange(*owner);
    if (index >= 0 && observer_) observer_->entryAboutToBeRemoved(*owner, static_cast<std::size_t>(index));
    // `taken` keeps the entry alive so that entryDeleted still receives a valid object.
    std::unique_ptr<TableEntry> taken = index >= 0 ? owner->takeEntry(entry) : nullptr;
    if (observer_) observer_->entryDeleted(entry);
    return true;  // `taken` destroys the entry here
}

bool TableDocument::deleteTable(Table& table, bool /*ask*/) {
    // The count includes the table's references to itself, so a table that only refers to itself
    // is refused too.
    if (table.referenceCount > 0) {
        ask(strings::TableIsReferenced, Buttons::Ok);
        return false;
    }
    while (!table.entries.empty()) deleteEntry(*table.entries.front(), false);
    destroyTable(table);
    return true;
}

}  // namespace lootforge
