#include "model/ChangeRecorder.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge {
namespace {

// How many entries the two lists share at their start (`prefix`) and, in
// what is left, at their end (`suffix`), entries compared by the bytes they
// are saved as.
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

// Walks over the table list a step may make before it indexes the list.
constexpr std::size_t kWalksBeforeIndex = 16;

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

std::optional<std::size_t> ChangeRecorder::startPosition(const Table* table) {
    if (departed_.count(table)) return std::nullopt;
    if (auto it = positions_.find(table); it != positions_.end()) return it->second;
    if (indexed_) return std::nullopt;  // not in the document at the start
    // Most commands touch a table or two: a walk over the list is cheaper
    // than indexing thousands of tables. A step that touches more (a rename
    // carries every reference to the table along) indexes the list once.
    if (++walks_ > kWalksBeforeIndex) {
        positions_.reserve(start_.size());
        for (std::size_t i = 0; i < start_.size(); ++i) positions_.emplace(start_[i], i);
        indexed_ = true;
        const auto it = positions_.find(table);
        return it == positions_.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
    auto at = std::find(start_.begin(), start_.end(), table);
    if (at == start_.end()) return std::nullopt;
    const auto index = static_cast<std::size_t>(at - start_.begin());
    positions_.emplace(table, index);
    return index;
}

void ChangeRecorder::aboutToChange(const Table& table) {
    if (!doc_) return;
    const std::optional<std::size_t> index = startPosition(&table);
    if (!index) return;  // a table new to the document is kept whole
    if (saved_.count(*index) == 0) saved_.emplace(*index, DocumentChange::copyOf(table));
}

void ChangeRecorder::tableLeaving(const Table& table) {
    if (!doc_) return;
    const std::optional<std::size_t> index = startPosition(&table);
    if (!index) return;
    aboutToChange(table);
    // The address may come back as another table within this step.
    departed_.insert(&table);
    departedAt_.insert(*index);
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

    // The same tables in the same order: only the tables told of can differ.
    bool sameTables = departed_.empty() && now.size() == start_.size();
    for (std::size_t i = 0; i < now.size() && sameTables; ++i) sameTables = now[i].get() == start_[i];
    if (sameTables && saved_.empty()) return nullptr;

    auto change = std::unique_ptr<DocumentChange>(new DocumentChange());
    change->tablesBefore_ = start_.size();
    change->tablesAfter_ = now.size();

    // Where each table of the start stands now (none when it left); only
    // needed when tables joined or left. The survivors are matched in order
    // with the tables now (new tables are appended, but need not be). One
    // that moved against the others is taken as removed and added again, so
    // that the survivors keep their order and positions alone tell the rest.
    std::vector<std::size_t> positionNow;
    if (!sameTables) {
        positionNow.assign(start_.size(), SIZE_MAX);
        std::vector<bool> survivor(now.size(), false);
        std::size_t j = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            while (j < start_.size() && !departedAt_.empty() && departedAt_.count(j)) ++j;
            if (j < start_.size() && now[i].get() == start_[j]) {
                positionNow[j++] = i;
                survivor[i] = true;
            }
        }
        for (std::size_t i = 0; i < now.size(); ++i)
            if (!survivor[i]) change->added_.push_back({i, DocumentChange::copyOf(*now[i])});
        for (j = 0; j < start_.size(); ++j) {
            if (positionNow[j] != SIZE_MAX) continue;
            // One taken as moved is still there, at the address it kept.
            const bool stillThere = departedAt_.count(j) == 0;
            change->removed_.push_back({j, copyOfStart(j, stillThere ? start_[j] : nullptr)});
        }
    }

    // The tables that stayed and were told of: what differs.
    change->edits_.reserve(saved_.size());
    for (auto& [j, before] : saved_) {
        const std::size_t i = sameTables ? j : positionNow[j];
        if (i == SIZE_MAX) continue;  // removed
        const Table& after = *now[i];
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
    saved_.clear();

    if (change->added_.empty() && change->removed_.empty() && change->edits_.empty()) return nullptr;
    return change;
}

}  // namespace lootforge
