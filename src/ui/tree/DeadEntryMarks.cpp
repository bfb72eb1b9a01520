#include "ui/tree/DeadEntryMarks.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include "analysis/DeadEntries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "model/TableEntry.h"
#include "ui/WorkerPool.h"
#include "ui/tree/DocumentCopies.h"

namespace lootforge::ui {

DeadEntryMarks::DeadEntryMarks(const TableDocument& doc, DocumentCopies& copies, QObject* parent)
    : QObject(parent), doc_(doc), copies_(copies) {
    connect(&copies_, &DocumentCopies::ready, this, [this] {
        if (due_) findTablesNeverCalled();
    });
}

std::string DeadEntryMarks::reason(const TreeNode* node) const {
    if (!node) return {};
    if (const Table* table = node->asTable()) {
        if (table->Type == TableType::Profile || !neverCalled_.count(table)) return {};
        return std::string("Never runs: ") + kNeverCalled;
    }
    const TableEntry* entry = node->asEntry();
    if (!entry || !entry->table || entry->table->Type == TableType::Profile) return {};
    const Table& table = *entry->table;
    const int index = table.indexOf(*entry);
    if (index < 0) return {};
    const std::string& own = ownReasons(table)[static_cast<std::size_t>(index)];
    if (!own.empty()) return "Never acts: " + own;
    // The tree shows a table that is never called only as the entries
    // below its references: they carry its reason.
    if (neverCalled_.count(&table)) return "Never acts: table " + table.Name + " is " + kNeverCalled;
    return {};
}

const std::vector<std::string>& DeadEntryMarks::ownReasons(const Table& table) const {
    OwnReasons& own = own_[&table];
    // The count is checked too: the reasons are looked up by position.
    if (!doc_.isCurrent(table, own.version) || own.reasons.size() != table.entries.size()) {
        own.version = doc_.versionOf(table);
        own.reasons = deadEntryReasons(table);
    }
    return own.reasons;
}

void DeadEntryMarks::tableDeleted(const Table& table) {
    own_.erase(&table);
    neverCalled_.erase(&table);
}

void DeadEntryMarks::forgetTables() {
    own_.clear();
    neverCalled_.clear();
}

void DeadEntryMarks::documentChanged() {
    due_ = true;
    if (timed_) return;
    // Once per turn of the event loop, however many events an edit makes.
    timed_ = true;
    QTimer::singleShot(0, this, [this] {
        timed_ = false;
        findTablesNeverCalled();
    });
}

void DeadEntryMarks::findTablesNeverCalled() {
    if (!due_) return;
    const std::shared_ptr<const DocumentState> state = copies_.current();
    if (!state) return;  // the copies are being taken: ready() comes back here
    due_ = false;
    ++running_;
    const std::uint64_t request = ++requests_;
    // The result comes back as a queued call on the window's thread, where
    // the marks are looked up again: the tree may be gone meanwhile.
    workerPool().start([state, request, marks = QPointer<DeadEntryMarks>(this)] {
        // The tables as the window's thread knows them, so that nothing of
        // the state is freed there.
        auto found = std::make_shared<std::vector<const Table*>>();
        for (const std::size_t position : tablesNeverCalled(state->snapshot()))
            found->push_back(state->order()[position]);
        QMetaObject::invokeMethod(
            qApp,
            [request, marks, found] {
                if (marks) marks->tablesNeverCalledFound(request, *found);
            },
            Qt::QueuedConnection);
    });
}

void DeadEntryMarks::tablesNeverCalledFound(std::uint64_t request, const std::vector<const Table*>& found) {
    --running_;
    // A result for a state the document has left is dropped: a newer
    // computation is due or under way.
    if (due_ || request != requests_) return;
    neverCalled_ = std::unordered_set<const Table*>(found.begin(), found.end());
    emit changed();
}

}  // namespace lootforge::ui
