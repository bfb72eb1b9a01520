#include "model/ExportOrder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "model/TableDocument.h"

namespace lootforge {

std::vector<const Table*> collectExportList(const TableDocument& doc) {
    ReachableList list;
    for (const auto& t : doc.tables())
        if (t->Global) t->collectReachable(doc, list);
    return std::move(list.tables);
}

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The tables still waiting, as one list per number of references still
// waiting. Taken in order of that number and, within one number, front to
// back, they are in the order a stable sort by the number gives. A table
// whose number drops is appended to its new list; appending the tables of
// one round in their previous order keeps every list in stable-sort order,
// and a stamp that grows with every append records that order.
class WaitingLists {
public:
    WaitingLists(std::size_t tables, std::size_t highestCount)
        : head_(highestCount + 1, kNone), tail_(highestCount + 1, kNone), prev_(tables, kNone),
          next_(tables, kNone), stamp_(tables, 0) {}

    std::size_t front(std::size_t count) const { return head_[count]; }
    std::size_t next(std::size_t slot) const { return next_[slot]; }
    std::size_t stamp(std::size_t slot) const { return stamp_[slot]; }
    std::size_t highestCount() const { return head_.size() - 1; }

    void append(std::size_t slot, std::size_t count) {
        prev_[slot] = tail_[count];
        next_[slot] = kNone;
        if (tail_[count] == kNone)
            head_[count] = slot;
        else
            next_[tail_[count]] = slot;
        tail_[count] = slot;
        stamp_[slot] = nextStamp_++;
    }

    void remove(std::size_t slot, std::size_t count) {
        if (prev_[slot] == kNone)
            head_[count] = next_[slot];
        else
            next_[prev_[slot]] = next_[slot];
        if (next_[slot] == kNone)
            tail_[count] = prev_[slot];
        else
            prev_[next_[slot]] = prev_[slot];
    }

    void clear(std::size_t count) { head_[count] = tail_[count] = kNone; }

private:
    std::vector<std::size_t> head_, tail_, prev_, next_, stamp_;
    std::size_t nextStamp_ = 0;
};

}  // namespace

std::vector<const Table*> orderForExport(const TableDocument& doc, std::vector<const Table*>& list) {
    const std::size_t n = list.size();
    std::unordered_map<const Table*, std::size_t> slotOf;
    slotOf.reserve(n);
    for (std::size_t i = 0; i < n; ++i) slotOf.emplace(list[i], i);

    // waiting[i]: the references of list[i] whose target is not placed yet.
    // A reference to a table outside the list never stops waiting.
    // Referrers of slot s: referrer[firstReferrer[s] .. firstReferrer[s + 1]),
    // one per reference, so that placing a table releases each reference once.
    std::vector<std::size_t> waiting(n, 0);
    std::vector<std::pair<std::size_t, std::size_t>> edges;  // target slot, referrer slot
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto& e : list[i]->entries) {
            const Table* target = referencedTable(doc, *e);
            if (!target) continue;
            ++waiting[i];
            if (auto it = slotOf.find(target); it != slotOf.end()) edges.emplace_back(it->second, i);
        }
    }
    std::vector<std::size_t> firstReferrer(n + 1, 0);
    for (const auto& edge : edges) ++firstReferrer[edge.first + 1];
    for (std::size_t s = 0; s < n; ++s) firstReferrer[s + 1] += firstReferrer[s];
    std::vector<std::size_t> referrer(edges.size());
    {
        std::vector<std::size_t> fill(firstReferrer.begin(), firstReferrer.end() - 1);
        for (const auto& edge : edges) referrer[fill[edge.first]++] = edge.second;
    }

    const std::size_t highest = n == 0 ? 0 : *std::max_element(waiting.begin(), waiting.end());
    WaitingLists lists(n, highest);
    for (std::size_t i = 0; i < n; ++i) lists.append(i, waiting[i]);

    std::vector<const Table*> ordered;
    ordered.reserve(n);
    std::vector<bool> placed(n, false);
    std::vector<std::size_t> round, dropped;
    std::vector<std::size_t> countBefore(n, 0), lastRound(n, kNone);
    for (std::size_t roundNumber = 0; lists.front(0) != kNone; ++roundNumber) {
        // The tables with nothing waiting are placed, in their order.
        round.clear();
        for (std::size_t i = lists.front(0); i != kNone; i = lists.next(i)) round.push_back(i);
        lists.clear(0);
        for (std::size_t i : round) {
            placed[i] = true;
            ordered.push_back(list[i]);
        }
        // Their referrers wait for fewer tables now.
        dropped.clear();
        for (std::size_t j : round) {
            for (std::size_t r = firstReferrer[j]; r < firstReferrer[j + 1]; ++r) {
                const std::size_t k = referrer[r];
                if (placed[k]) continue;
                if (lastRound[k] != roundNumber) {
                    lastRound[k] = roundNumber;
                    countBefore[k] = waiting[k];
                    dropped.push_back(k);
                }
                --waiting[k];
            }
        }
        // Moved to their new lists in the order the tables stood before.
        std::sort(dropped.begin(), dropped.end(), [&](std::size_t a, std::size_t b) {
            if (countBefore[a] != countBefore[b]) return countBefore[a] < countBefore[b];
            return lists.stamp(a) < lists.stamp(b);
        });
        for (std::size_t k : dropped) {
            lists.remove(k, countBefore[k]);
            lists.append(k, waiting[k]);
        }
    }

    std::vector<const Table*> left;
    for (std::size_t count = 1; count <= lists.highestCount(); ++count)
        for (std::size_t i = lists.front(count); i != kNone; i = lists.next(i)) left.push_back(list[i]);
    ordered.insert(ordered.end(), left.begin(), left.end());
    list = std::move(ordered);
    return left;
}

}  // namespace lootforge
