// The reference rules of a document: assigning and releasing the targets of
// table references, showing tables at their roots, and the cycle guard.

#include "model/DocumentObserver.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {

bool TableDocument::assignReference(TableRefEntry& entry, const std::string& newName) {
    if (newName == entry.Name) return true;
    Table* owner = entry.table;
    if (!owner) return false;

    if (int problem = checkReferenceTarget(&entry, *owner, newName)) {
        ask(problem, Buttons::Ok);
        return false;
    }
    Table* target = findTable(newName, owner->Type);
    std::unique_ptr<Table> created;
    if (!target) {
        if (ask(strings::CreateMissingTable, Buttons::YesNo) != Answer::Yes) return false;
        created = std::make_unique<Table>(owner->Type, newName);
    }

    // The table referenced so far may lose its last reference. It is never
    // offered for deletion when it is the table that holds this entry: that
    // would destroy the entry being edited. An entry not yet in its table
    // (a new one) references nothing so far.
    const bool counted = isCounted(entry);
    Table* old = counted ? entry.resolveTarget(*this) : nullptr;
    bool deleteOld = false;
    if (old && old->referenceCount == 1 && !old->Global && old != owner) {
        Answer answer = ask(strings::DeleteUnreferencedTable, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return false;
        deleteOld = answer == Answer::Yes;
    }

    // The new reference is counted before the old one is released, so that
    // a target that only the old table referenced is never taken for
    // unreferenced on the way.
    NameSnapshot before = snapshotNames({newName});
    if (created) {
        Table& added = *created;
        tables_.push_back(std::move(created));
        indexTable(added, true);
    }
    aboutToChange(*owner);
    if (counted) unindexReference(entry);
    entry.Name = newName;
    if (owner->indexOf(entry) >= 0) indexReference(entry);
    // Counts the new target (a created table counts the references that
    // already carried its name) and tells the tree of the target leaving
    // its root.
    settle(before);
    if (observer_) observer_->referenceRetargeted(entry);
    releaseReference(old, deleteOld);
    return true;
}

bool TableDocument::releaseEntryReference(TableRefEntry& entry, bool askUser) {
    if (!isCounted(entry)) return true;  // it references nothing so far
    Table* target = entry.resolveTarget(*this);
    bool deleteTarget = false;
    // A table that references itself is never deleted through its own entry.
    if (target && target->referenceCount == 1 && !target->Global && askUser &&
        target != entry.table) {
        Answer answer = ask(strings::DeleteUnreferencedTable, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return false;
        deleteTarget = answer == Answer::Yes;
    }
    unindexReference(entry);
    releaseReference(target, deleteTarget);
    return true;
}

void TableDocument::releaseReference(Table* table, bool deleteIt) {
    if (!table) return;
    --table->referenceCount;
    categoryRoot(table->Type).invalidateRows();
    if (table->referenceCount != 0) return;
    if (deleteIt)
        deleteTable(*table, false);
    else if (!table->Global)
        showAtRoot(*table);
}

void TableDocument::showAtRoot(Table& table) {
    if (observer_) observer_->tableShownAtRoot(table);
}

void TableDocument::markReferrers(Table& start) {
    // A walk back from the start table through the index of who references
    // whom unmarks every table from which the start can be reached.
    for (auto& t : tables_) t->mark = 1;
    std::vector<Table*> pending{&start};
    start.mark = 0;
    while (!pending.empty()) {
        Table* t = pending.back();
        pending.pop_back();
        for (TableRefEntry* r : referencesTo(*t)) {
            Table* u = r->table;
            if (u->mark == 0) continue;
            u->mark = 0;
            pending.push_back(u);
        }
    }
}

}  // namespace lootforge
