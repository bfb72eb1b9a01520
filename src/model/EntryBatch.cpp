// Operations on several entries of a table at once: the insertion of a paste
// or a copying drop, and the new order of a drop within a table.

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/ChangeRecorder.h"
#include "model/DocumentObserver.h"
#include "model/Entries.h"
#include "model/TableDocument.h"

namespace lootforge {

std::size_t TableDocument::insertEntries(Table& table, std::vector<std::unique_ptr<TableEntry>> entries,
                                         std::size_t at) {
    const std::size_t first = std::min(at, table.entries.size());
    if (entries.empty()) return first;
    aboutToChange(table);
    std::vector<TableRefEntry*> references;
    for (const auto& e : entries)
        if (e->getKind() == NodeKind::TableRef) references.push_back(static_cast<TableRefEntry*>(e.get()));
    const std::size_t count = entries.size();
    table.entries.insert(table.entries.begin() + static_cast<std::ptrdiff_t>(first),
                         std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    if (observer_) observer_->entriesInserted(table, first, count);
    // References count once they stand in their table, as insertEntry counts them.
    for (TableRefEntry* r : references) {
        if (isCounted(*r)) continue;
        indexReference(*r);
        if (Table* target = r->resolveTarget(*this)) addReferenceTo(*target);
    }
    return first;
}

bool TableDocument::placeEntries(Table& table, const std::vector<const TableEntry*>& moved, std::size_t before) {
    const std::unordered_set<const TableEntry*> movedSet(moved.begin(), moved.end());
    std::vector<std::unique_ptr<TableEntry>>& list = table.entries;
    // The new order: the others before `before`, the moved ones, the others after.
    std::vector<TableEntry*> order;
    order.reserve(list.size());
    const std::size_t end = std::min(before, list.size());
    for (std::size_t i = 0; i < end; ++i)
        if (!movedSet.count(list[i].get())) order.push_back(list[i].get());
    for (const TableEntry* e : moved)
        if (e->table == &table && table.indexOf(*e) >= 0) order.push_back(const_cast<TableEntry*>(e));
    for (std::size_t i = end; i < list.size(); ++i)
        if (!movedSet.count(list[i].get())) order.push_back(list[i].get());
    if (order.size() != list.size()) return false;  // an entry named twice
    bool same = true;
    for (std::size_t i = 0; i < order.size() && same; ++i) same = order[i] == list[i].get();
    if (same) return false;
    aboutToChange(table);
    std::vector<std::unique_ptr<TableEntry>> released;
    released.reserve(list.size());
    for (auto& e : list) released.push_back(std::move(e));
    std::unordered_map<const TableEntry*, std::unique_ptr<TableEntry>*> slot;
    for (auto& e : released) slot[e.get()] = &e;
    for (std::size_t i = 0; i < order.size(); ++i) list[i] = std::move(*slot[order[i]]);
    if (observer_) observer_->entriesReordered(table);
    return true;
}

}  // namespace lootforge
