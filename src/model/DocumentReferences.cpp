// The reference rules of a document: assigning and releasing the targets of
// table references, showing tables at their roots, and the cycle guard.

#include <unordered_map>

#include "model/DocumentObserver.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {

bool TableDocument::assignReference(TableRefEntry& entry, const std::string& newName) {
    if (newName == entry.Name) return true;
    Table* owner = entry.table;
    if (!owner) return false;

    Table* target = findTable(newName, AnyTableType);
    std::unique_ptr<Table> created;
    if (!target) {
        if (ask(strings::CreateMissingTable, Buttons::YesNo) != Answer::Yes) return false;
        created = std::make_unique<Table>(owner->TableType, newName);
    } else if (target->TableType != owner->TableType) {
        ask(strings::TableTypeMismatch, Buttons::Ok);
        return false;
    }

    // The table referenced so far may lose its last reference. It is never
    // offered for deletion when it is the table that holds this entry: that
    // would destroy the entry being edited.
    Table* old = findTable(entry.Name, owner->TableType);
    bool deleteOld = false;
    if (old && old->referenceCount == 1 && !old->Global && old != owner) {
        Answer answer = ask(strings::DeleteUnreferencedTable, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return false;
        deleteOld = answer == Answer::Yes;
    }

    if (created) {
        // Not shown at its root: it is about to be referenced.
        target = created.get();
        tables_.push_back(std::move(created));
        indexTable(*target, true);
    } else if (!target->Global && target->referenceCount == 0 && observer_) {
        // Shown at its root so far; from now on only inside references.
        observer_->tableItemsRemoved(*target);
    }
    if (observer_) observer_->referenceRetargeted(entry);
    releaseReference(old, deleteOld);
    ++target->referenceCount;
    categoryRoot(target->TableType).invalidateRows();
    entry.Name = newName;
    return true;
}

bool TableDocument::releaseEntryReference(TableRefEntry& entry, bool askUser) {
    Table* target = entry.resolveTarget(*this);
    bool deleteTarget = false;
    // A table that references itself is never deleted through its own entry.
    if (target && target->referenceCount == 1 && !target->Global && askUser &&
        target != entry.table) {
        Answer answer = ask(strings::DeleteUnreferencedTable, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return false;
        deleteTarget = answer == Answer::Yes;
    }
    releaseReference(target, deleteTarget);
    return true;
}

void TableDocument::releaseReference(Table* table, bool deleteIt) {
    if (!table) return;
    --table->referenceCount;
    categoryRoot(table->TableType).invalidateRows();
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
    // Who references whom, by resolved target, built once; then a walk back
    // from the start table unmarks every table from which it can be reached.
    std::unordered_map<const Table*, std::vector<Table*>> referrers;
    for (auto& t : tables_) {
        t->scratchCount = 1;
        for (const auto& e : t->entries)
            if (Table* target = referencedTable(*this, *e)) referrers[target].push_back(t.get());
    }
    std::vector<Table*> pending{&start};
    start.scratchCount = 0;
    while (!pending.empty()) {
        Table* t = pending.back();
        pending.pop_back();
        auto it = referrers.find(t);
        if (it == referrers.end()) continue;
        for (Table* u : it->second) {
            if (u->scratchCount == 0) continue;
            u->scratchCount = 0;
            pending.push_back(u);
        }
    }
}

}  // namespace lootforge
