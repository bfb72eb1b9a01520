#include "model/ExportOrder.h"

#include <algorithm>
#include <unordered_map>

#include "model/TableDocument.h"

namespace lootforge {

std::vector<Table*> collectExportList(const TableDocument& doc) {
    ReachableList list;
    for (const auto& t : doc.tables())
        if (t->Global) t->collectReachable(doc, list);
    return std::move(list.tables);
}

std::vector<Table*> orderForExport(const TableDocument& doc, std::vector<Table*>& list) {
    // scratchCount: the references of a table still waiting for their target
    // to be placed. `referrers` maps a target to one referring table per
    // reference, so that placing a target releases each reference once.
    std::unordered_map<const Table*, std::vector<Table*>> referrers;
    for (Table* t : list) {
        t->scratchCount = 0;
        for (const auto& e : t->entries) {
            if (Table* target = referencedTable(doc, *e)) {
                ++t->scratchCount;
                referrers[target].push_back(t);
            }
        }
    }

    std::unordered_map<const Table*, bool> placed;
    placed.reserve(list.size());
    std::size_t start = 0;
    while (start < list.size()) {
        // One pass: a stable sort by pending references; the tables with none
        // are placed, in their current order, and release their referrers.
        auto rest = list.begin() + static_cast<std::ptrdiff_t>(start);
        std::stable_sort(rest, list.end(),
                         [](const Table* a, const Table* b) { return a->scratchCount < b->scratchCount; });
        std::size_t ready = 0;
        while (start + ready < list.size() && list[start + ready]->scratchCount == 0) ++ready;
        if (ready == 0) return {rest, list.end()};
        for (std::size_t i = start; i < start + ready; ++i) placed[list[i]] = true;
        for (std::size_t i = start; i < start + ready; ++i) {
            auto it = referrers.find(list[i]);
            if (it == referrers.end()) continue;
            for (Table* k : it->second)
                if (!placed[k]) --k->scratchCount;
        }
        start += ready;
    }
    return {};
}

}  // namespace lootforge
