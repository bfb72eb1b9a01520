// Undo and redo at the document's level: telling the recorder of tables
// about to change, and putting whole table lists in place with every index
// counted afresh, as loading counts it.

#include "model/ChangeRecorder.h"
#include "model/DocumentObserver.h"
#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge {

void TableDocument::setRecorder(ChangeRecorder* recorder) {
    recorder_ = recorder;
    stepStart_ = Table::latestRevision();
}

void TableDocument::aboutToChange(const Table& table) {
    table.markChanged();
    if (recorder_) recorder_->aboutToChange(table);
}

std::vector<std::unique_ptr<Table>> TableDocument::releaseTables() {
    std::vector<std::unique_ptr<Table>> tables = std::move(tables_);
    tables_.clear();
    byName_.clear();
    refsByName_.clear();
    counted_.clear();
    return tables;
}

void TableDocument::restoreTables(std::vector<std::unique_ptr<Table>> tables) {
    tables_ = std::move(tables);
    byName_.clear();
    for (auto& t : tables_) byName_[t->Name].push_back(t.get());
    // Every reference counted once, in document order, now that every table
    // is there to resolve to.
    refsByName_.clear();
    counted_.clear();
    for (auto& t : tables_) t->referenceCount = 0;
    for (auto& t : tables_) t->afterLoad(*this);
    for (auto& root : roots_) root->invalidateRows();
    if (observer_) observer_->documentRestored();
}

}  // namespace lootforge
