#include "model/TableDocument.h"

#include <algorithm>

#include "model/DocumentObserver.h"
#include "resources/StringTable.h"

namespace lootforge {

TableDocument::TableDocument() {
    for (int type = 0; type < 4; ++type)
        roots_[static_cast<std::size_t>(type)] = std::make_unique<CategoryNode>(*this, static_cast<TableType>(type));
}

TableDocument::~TableDocument() = default;

CategoryNode& TableDocument::categoryRoot(TableType type) const {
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
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (Table* t : it->second)
        if (type == AnyTableType || t->TableType == type) return t;
    return nullptr;
}

int TableDocument::indexOf(const Table& table) const {
    for (std::size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].get() == &table) return static_cast<int>(i);
    return -1;
}

void TableDocument::indexTable(Table& table, bool appended) {
    auto& sameName = byName_[table.Name];
    if (appended) {
        sameName.push_back(&table);
        return;
    }
    // A renamed table takes its place among the tables of its new name.
    int position = indexOf(table);
    auto at = std::find_if(sameName.begin(), sameName.end(),
                           [&](Table* t) { return indexOf(*t) > position; });
    sameName.insert(at, &table);
}

void TableDocument::unindexTable(Table& table) {
    auto it = byName_.find(std::string_view(table.Name));
    if (it == byName_.end()) return;
    auto& sameName = it->second;
    sameName.erase(std::remove(sameName.begin(), sameName.end(), &table), sameName.end());
    if (sameName.empty()) byName_.erase(it);
}

// Document life -------------------------------------------------------------------

void TableDocument::newDocument(bool withProfileTable) {
    byName_.clear();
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
}

void TableDocument::ensureProfilesTable() {
    for (const auto& t : tables_)
        if (t->TableType == TableType::Profile) return;
    auto profiles = std::make_unique<Table>(TableType::Profile, "Profiles");
    profiles->Global = true;
    addTable(std::move(profiles));
}

void TableDocument::finishLoad() {
    for (auto& t : tables_) t->afterLoad(*this);
    for (auto& root : roots_) root->invalidateRows();
    ensureProfilesTable();
}

Table& TableDocument::addTable(std::unique_ptr<Table> table) {
    Table& added = *table;
    tables_.push_back(std::move(table));
    indexTable(added, true);
    categoryRoot(added.TableType).invalidateRows();
    if (observer_) observer_->tableAdded(added);
    return added;
}

std::unique_ptr<Table> TableDocument::takeTable(Table& table) {
    int i = indexOf(table);
    if (i < 0) return nullptr;
    unindexTable(table);
    categoryRoot(table.TableType).invalidateRows();
    auto taken = std::move(tables_[static_cast<std::size_t>(i)]);
    tables_.erase(tables_.begin() + i);
    return taken;
}

void TableDocument::destroyTable(Table& table) {
    if (observer_) observer_->tableDeleted(table);
    takeTable(table);
}

// Names and numbers -------------------------------------------------------------------

bool TableDocument::renameTable(Table& table, const std::string& newName) {
    if (newName == table.Name) return true;
    if (findTable(newName, AnyTableType)) {
        ask(strings::TableNameExists, Buttons::Ok);
        return false;
    }
    // A table being created is not in the document yet: it has no index
    // entry and nothing refers to it. Renaming the references that bear its
    // empty name would tie dangling references to it without counting them.
    const bool inDocument = indexOf(table) >= 0;
    if (inDocument) {
        const std::string oldName = table.Name;
        for (auto& t : tables_) t->renameReferences(oldName, newName);
        unindexTable(table);
    }
    table.Name = newName;
    categoryRoot(table.TableType).invalidateRows();
    if (inDocument) indexTable(table, false);
    if (observer_) observer_->labelsChanged();
    return true;
}

void TableDocument::setGlobal(Table& table, bool global) {
    if (global == table.Global) return;
    if (table.referenceCount > 0) {
        if (global)
            showAtRoot(table);
        else if (observer_)
            observer_->tableRemovedFromRoot(table);
    }
    table.Global = global;
    categoryRoot(table.TableType).invalidateRows();
}

int TableDocument::checkTableNumber(const Table& table, int number) const {
    if (number < 100 || number > 9999) return strings::TableNumberRange;
    for (const auto& t : tables_)
        if (t.get() != &table && t->Global && t->Number == number) return strings::TableNumberInUse;
    return 0;
}

// Entries -----------------------------------------------------------------------------

std::size_t TableDocument::insertEntry(Table& table, std::unique_ptr<TableEntry> entry,
                                       std::optional<std::size_t> after) {
    std::size_t index = table.entries.size();
    if (after) index = std::min(*after + 1, table.entries.size());
    table.entries.insert(table.entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    if (observer_) observer_->entryInserted(table, index);
    return index;
}

void TableDocument::moveEntry(Table& table, const TableEntry& entry, int direction) {
    int i = table.indexOf(entry);
    if (i < 0) return;
    auto at = static_cast<std::size_t>(i);
    if (direction == -1 && at > 0)
        std::swap(table.entries[at], table.entries[at - 1]);
    else if (direction == 1 && at + 1 < table.entries.size())
        std::swap(table.entries[at], table.entries[at + 1]);
    else
        return;
    if (observer_) observer_->entriesReordered(table);
}

bool TableDocument::deleteEntry(TableEntry& entry, bool ask) {
    if (entry.getKind() == NodeKind::TableRef &&
        !releaseEntryReference(static_cast<TableRefEntry&>(entry), ask))
        return false;
    Table* owner = entry.table;
    std::unique_ptr<TableEntry> taken = owner ? owner->takeEntry(entry) : nullptr;
    if (observer_) observer_->entryDeleted(entry);
    return true;  // `taken` destroys the entry here
}

bool TableDocument::deleteTable(Table& table, bool /*ask*/) {
    if (table.referenceCount > 0) {
        ask(strings::TableIsReferenced, Buttons::Ok);
        return false;
    }
    while (!table.entries.empty()) deleteEntry(*table.entries.front(), false);
    destroyTable(table);
    return true;
}

}  // namespace lootforge
