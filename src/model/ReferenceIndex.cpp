// The document's index of table references by the name they carry, and the
// reference counts that follow from it: which table each reference resolves
// to, and what the tree must hear when names change.

#include <algorithm>

#include "model/DocumentObserver.h"
#include "model/TableDocument.h"

namespace lootforge {

// Starts from findTable because references resolve only to the first table of a name and type. A
// later duplicate gets an empty list even while references carry its name.
std::vector<TableRefEntry*> TableDocument::referencesTo(const Table& table) const {
    std::vector<TableRefEntry*> out;
    if (findTable(table.Name, table.Type) != &table) return out;
    auto it = refsByName_.find(std::string_view(table.Name));
    if (it == refsByName_.end()) return out;
    for (TableRefEntry* r : it->second)
        if (r->table->Type == table.Type) out.push_back(r);
    return out;
}

// A reference counts under the type of the table that holds it, so one name can have separate
// counts for separate types.
std::size_t TableDocument::referenceCountOf(std::string_view name, TableType type) const {
    auto it = refsByName_.find(name);
    if (it == refsByName_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [&](const TableRefEntry* r) { return r->table->Type == type; }));
}

// Raises the count directly instead of through addReferenceTo, which could send tableItemsRemoved.
void TableDocument::countReference(TableRefEntry& entry) {
    if (!entry.table || isCounted(entry)) return;
    indexReference(entry);
    if (Table* target = entry.resolveTarget(*this)) {
        ++target->referenceCount;
        categoryRoot(target->Type).invalidateRows();
    }
}

void TableDocument::indexReference(TableRefEntry& entry) {
    // The insert into counted_ both tests and marks, so a second call changes nothing and no entry
    // stands twice in the index. An entry without a table stays out because the queries read
    // r->table->Type.
    if (!entry.table || !counted_.insert(&entry).second) return;
    refsByName_[entry.Name].push_back(&entry);
}

bool TableDocument::unindexReference(TableRefEntry& entry) {
    if (counted_.erase(&entry) == 0) return false;
    // Erasing the emptied list invalidates `it`, so both callers stop as soon as this answers
    // true.
    auto takeFrom = [&](auto it) {
        auto& named = it->second;
        auto at = std::find(named.begin(), named.end(), &entry);
        if (at == named.end()) return false;
        named.erase(at);
        if (named.empty()) refsByName_.erase(it);
        return true;
    };
    if (auto it = refsByName_.find(std::string_view(entry.Name)); it != refsByName_.end() && takeFrom(it))
        return true;
    // Its Name was changed behind the document's back: look everywhere, so
    // that the index never keeps an entry about to be destroyed.
    for (auto it = refsByName_.begin(); it != refsByName_.end(); ++it)
        if (takeFrom(it)) break;
    return true;
}

void TableDocument::addReferenceTo(Table& table) {
    // Read before the count rises: a table that is not global goes from shown at 0 to hidden at 1,
    // and only that step sends the event. From 1 to 2 nothing is sent.
    const bool wasShown = isShownAtRoot(table);
    ++table.referenceCount;
    categoryRoot(table.Type).invalidateRows();
    if (wasShown && !isShownAtRoot(table) && observer_) observer_->tableItemsRemoved(table);
}

TableDocument::NameSnapshot TableDocument::snapshotNames(std::initializer_list<std::string_view> names) const {
    NameSnapshot snapshot;
    for (std::string_view name : names) {
        // A name given twice is kept once, otherwise settle would visit its tables and references
        // twice.
        if (std::find(snapshot.names.begin(), snapshot.names.end(), name) != snapshot.names.end()) continue;
        snapshot.names.emplace_back(name);
        if (auto t = byName_.find(name); t != byName_.end())
            for (const Table* table : t->second) snapshot.shownAtRoot[table] = isShownAtRoot(*table);
        if (auto r = refsByName_.find(name); r != refsByName_.end())
            for (const TableRefEntry* ref : r->second) snapshot.targets[ref] = ref->resolveTarget(*this);
    }
    return snapshot;
}

// Call it once both indexes hold the new names. Tables come first, so their counts are set before
// any referenceRetargeted goes out.
void TableDocument::settle(const NameSnapshot& before) {
    for (const std::string& name : before.names) {
        auto t = byName_.find(std::string_view(name));
        if (t == byName_.end()) continue;
        for (Table* table : t->second) {
            // Of several tables with the same name and type, the first takes the whole count and
            // the others get 0.
            const bool first = findTable(name, table->Type) == table;
            table->referenceCount = first ? static_cast<int>(referenceCountOf(name, table->Type)) : 0;
            categoryRoot(table->Type).invalidateRows();
            if (!observer_) continue;
            const bool shown = isShownAtRoot(*table);
            auto was = before.shownAtRoot.find(table);
            // Missing from the snapshot means new to the document. If two references already carry
            // its name, a table that is not global starts at count 2 and sends no tableAdded.
            if (was == before.shownAtRoot.end()) {
                if (shown) observer_->tableAdded(*table);
            } else if (was->second && !shown) {
                observer_->tableItemsRemoved(*table);
            } else if (!was->second && shown) {
                observer_->tableShownAtRoot(*table);
            }
        }
    }
    if (!observer_) return;
    for (const std::string& name : before.names) {
        auto r = refsByName_.find(std::string_view(name));
        if (r == refsByName_.end()) continue;
        for (TableRefEntry* ref : r->second) {
            // References that were not indexed at the snapshot, such as an added table's own, have
            // no earlier target to compare and are passed over.
            auto was = before.targets.find(ref);
            if (was != before.targets.end() && was->second != ref->resolveTarget(*this))
                observer_->referenceRetargeted(*ref);
        }
    }
}

}  // namespace lootforge
