#include "model/ChangeRecorder.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge {
namespace {

// Index of the first entry from which the two lists differ, comparing
// entries by the bytes they are saved as; `from` the end, the number of
// equal entries at both ends.
void commonEnds(const std::vector<std::unique_ptr<TableEntry>>& a,
                const std::vector<std::unique_ptr<TableEntry>>& b, std::size_t& prefix, std::size_t& suffix) {
    std::string x, y;
    auto same = [&](const TableEntry& p, const TableEntry& q) {
        x.clear();
        y.clear();
        p.writeXml(x);
        q.writeXml(y);
        return x == y;
    };
    const std::size_t shorter = std::min(a.size(), b.size());
    prefix = 0;
    while (prefix < shorter && same(*a[prefix], *b[prefix])) ++prefix;
    suffix = 0;
    while (suffix < shorter - prefix && same(*a[a.size() - 1 - suffix], *b[b.size() - 1 - suffix])) ++suffix;
}

}  // namespace

ChangeRecorder::ChangeRecorder(TableDocument& doc) : doc_(&doc) {
    start_.reserve(doc.tables().size());
    for (const auto& t : doc.tables()) start_.push_back(t.get());
    doc.setRecorder(this);
}

ChangeRecorder::~ChangeRecorder() { stop(); }

void ChangeRecorder::stop() {
    if (doc_ && doc_->recorder() == this) doc_->setRecorder(nullptr);
    doc_ = nullptr;
}

void ChangeRecorder::indexStart() {
    if (!startIndex_.empty() || start_.empty()) return;
    startIndex_.reserve(start_.size());
    for (std::size_t i = 0; i < start_.size(); ++i) startIndex_.emplace(start_[i], i);
}

bool ChangeRecorder::wasThroughout(const Table* table) {
    indexStart();
    return startIndex_.count(table) != 0 && departed_.count(table) == 0;
}

void ChangeRecorder::aboutToChange(const Table& table) {
    if (!doc_ || !wasThroughout(&table)) return;  // a table new to the document is kept whole
    const std::size_t index = startIndex_.at(&table);
    if (saved_.count(index) == 0) saved_.emplace(index, DocumentChange::copyOf(table));
}

void ChangeRecorder::tableLeaving(const Table& table) {
    if (!doc_ || !wasThroughout(&table)) return;
    aboutToChange(table);
    // The address may come back as another table within this step.
    departed_.insert(&table);
}

DocumentChange::TableCopy ChangeRecorder::copyOfStart(std::size_t index, const Table* now) {
    auto it = saved_.find(index);
    if (it != saved_.end()) return std::move(it->second);
    if (!now) return {};  // the document let a table go without telling
    // Never told of a change: the table is still as it was.
    return DocumentChange::copyOf(*now);
}

std::unique_ptr<DocumentChange> ChangeRecorder::finish() {
    if (!doc_) return nullptr;
    TableDocument& doc = *doc_;
    stop();
    const auto& now = doc.tables();

    // Nothing told and the same tables: nothing changed.
    if (saved_.empty() && departed_.empty() && now.size() == start_.size()) {
        bool same = true;
        for (std::size_t i = 0; i < now.size() && same; ++i) same = now[i].get() == start_[i];
        if (same) return nullptr;
    }

    // The tables of the start that are still there, in their new order. One
    // that moved against the others is taken as removed and added again, so
    // that the survivors keep their order and positions alone tell the rest.
    indexStart();
    std::vector<std::size_t> sourceOf(now.size(), SIZE_MAX);  // start position, or none when added
    std::vector<bool> kept(start_.size(), false), moved(start_.size(), false);
    std::size_t last = 0;
    bool any = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Table* t = now[i].get();
        if (!wasThroughout(t)) continue;
        const std::size_t j = startIndex_.at(t);
        if (any && j <= last) {
            moved[j] = true;
            continue;
        }
        sourceOf[i] = j;
        kept[j] = true;
        last = j;
        any = true;
    }

    auto change = std::unique_ptr<DocumentChange>(new DocumentChange());
    change->tablesBefore_ = start_.size();
    change->tablesAfter_ = now.size();
    for (std::size_t i = 0; i < now.size(); ++i) {
        const std::size_t j = sourceOf[i];
        if (j == SIZE_MAX) {
            change->added_.push_back({i, DocumentChange::copyOf(*now[i])});
            continue;
        }
        auto saved = saved_.find(j);
        if (saved == saved_.end()) continue;  // untouched
        const Table& after = *now[i];
        DocumentChange::TableCopy& before = saved->second;
        DocumentChange::TableEdit edit;
        edit.beforeIndex = j;
        edit.afterIndex = i;
        edit.headerBefore = before.header;
        edit.headerAfter = DocumentChange::headerOf(after);
        std::size_t prefix = 0, suffix = 0;
        commonEnds(before.entries, after.entries, prefix, suffix);
        const bool entriesSame = prefix == before.entries.size() && prefix == after.entries.size();
        if (entriesSame && edit.headerBefore == edit.headerAfter) continue;
        edit.prefix = prefix;
        for (std::size_t k = prefix; k < before.entries.size() - suffix; ++k)
            edit.entriesBefore.push_back(std::move(before.entries[k]));
        edit.entriesAfter =
            DocumentChange::copyEntries(after.entries, prefix, after.entries.size() - suffix, nullptr);
        change->edits_.push_back(std::move(edit));
    }
    for (std::size_t j = 0; j < start_.size(); ++j) {
        if (kept[j]) continue;
        // A table of the start that is still in the document but was taken
        // as moved is found by its address, which it has kept.
        change->removed_.push_back({j, copyOfStart(j, moved[j] ? start_[j] : nullptr)});
    }
    saved_.clear();

    if (change->added_.empty() && change->removed_.empty() && change->edits_.empty()) return nullptr;
    return change;
}

}  // namespace lootforge
