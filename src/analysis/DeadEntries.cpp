/*
 * Finds entries that can never run by replaying, for each decision mode, the order in which a
 * table tests its entries. The helpers fill a list of reasons that runs parallel to the table's
 * entries, where an empty text means the entry is live. findDeadEntries turns those reasons into
 * results and hands them to captureTable, so that tablesNeverCalled can follow live references
 * through the whole document. Tables found that way come after all the dead entries.
 */
#include "analysis/DeadEntries.h"

#include <set>

#include "analysis/OddsSnapshot.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {

namespace {

using Entries = std::vector<std::unique_ptr<TableEntry>>;

// The list's names have consecutive string ids from list.base on, so index must lie between 0 and
// list.highest.
std::string listName(IndexList list, int index) {
    return std::string(firstLine(loadString(list.base + index)));
}

// Expects one empty text per entry in reasons and leaves it empty for live entries. The sum is a
// long long, so that large int weights cannot overflow it. Negative weights lower the sum.
void pickOneOfReasons(const Entries& entries, std::vector<std::string>& reasons) {
    long long sum = 0;
    for (const auto& e : entries) sum += e->DecisionKey;
    if (sum == 1) {
        // The first positive weight acts without a draw; nothing else runs.
        bool first = true;
        // Weights -1, 1, 1 also add up to 1: the second entry is live, the third loses to it, and
        // the first counts as weight 0.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]->DecisionKey > 0 && first) {
                first = false;
                continue;
            }
            reasons[i] = entries[i]->DecisionKey > 0 ? "an earlier entry takes the whole draw" : "weight 0";
        }
        return;
    }
    // Running total of the positive weights so far, which is where the next entry's share of the
    // draw starts. With weights 5, -4, 3 the sum is 4: the first entry starts at 0 and is live,
    // the third starts at 5, past the end, and is dead.
    long long total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int w = entries[i]->DecisionKey;
        if (w <= 0) {
            reasons[i] = "weight 0";
        } else if (sum <= 0 || total >= sum) {
            reasons[i] = "the weights add up to less than this entry's place in the draw";
        }
        if (w > 0) total += w;
    }
}

// Neighbouring entries with the same action form a group, and the first group with a matching
// condition runs. Entries with a value outside the list are passed over and do not split a group.
void groupedReasons(const Entries& entries, IndexList list, std::vector<std::string>& reasons) {
    auto valid = [&](const TableEntry& e) { return e.DecisionKey >= 0 && e.DecisionKey <= list.highest; };
    std::set<int> tested;       // values tested so far
    bool anyBefore = false;     // "Any" was tested
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!valid(*entries[i]))
            reasons[i] = "value " + std::to_string(entries[i]->DecisionKey) + " is outside its list";
    std::size_t i = 0;
    while (true) {
        while (i < n && !valid(*entries[i])) ++i;
        if (i == n) break;
        const TableEntry& head = *entries[i];
        std::size_t next = i;
        // One live condition keeps the group's first entry alive, even if that entry's own value
        // was taken before. After value 2 with action A, a group B with values 2 and 3 still runs
        // its first entry for 3, so the reason noted for it is cleared.
        bool groupLive = false;
        for (; next < n; ++next) {
            const TableEntry& e = *entries[next];
            if (!valid(e)) continue;
            if (next != i && !head.isSameAction(e)) break;
            // A condition already tested, in this group or an earlier one,
            // changes nothing.
            if (anyBefore) {
                reasons[next] = "comes after an \"Any\" entry, which always matches";
            } else if (e.DecisionKey != 0 && tested.count(e.DecisionKey)) {
                reasons[next] = "an earlier entry already takes \"" + listName(list, e.DecisionKey) + "\"";
            } else {
                groupLive = true;
            }
            tested.insert(e.DecisionKey);
            if (e.DecisionKey == 0) anyBefore = true;
        }
        // The group runs its first entry's code; the others share it.
        if (groupLive) reasons[i].clear();
        // next is always past i, because the head never breaks its own group, so the loop ends.
        i = next;
    }
}

void firstOfValueReasons(const Entries& entries, int lowest, int highest, const char* what,
                         std::vector<std::string>& reasons) {
    // Only the first entry per value can run. Level ranges 0, 3, 3 give: never tested, live,
    // already taken.
    std::set<int> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int v = entries[i]->DecisionKey;
        if (v < lowest || v > highest)
            reasons[i] = std::string(what) + " " + std::to_string(v) + " is never tested";
        else if (!seen.insert(v).second)
            reasons[i] = "an earlier entry already takes " + std::string(what) + " " + std::to_string(v);
    }
}

}  // namespace

std::vector<std::string> deadEntryReasons(const Table& table) {
    const Entries& entries = table.entries;
    std::vector<std::string> reasons(entries.size());
    switch (table.Command) {
    case DecisionMode::PickOneOf: pickOneOfReasons(entries, reasons); break;
    // Each entry has its own chance here, so no entry can block a later one and order does not
    // matter.
    case DecisionMode::PickMultipleFrom:
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->DecisionKey <= 0) reasons[i] = "chance 0";
        break;
    case DecisionMode::PickByRacialType: groupedReasons(entries, kRaceList, reasons); break;
    case DecisionMode::PickByLevelRange: firstOfValueReasons(entries, 1, 6, "level range", reasons); break;
    // The class is drawn first and then tested like a fixed one, so the grouping rules of
    // PickByClass apply.
    case DecisionMode::PickByRandomClass: groupedReasons(entries, kClassList, reasons); break;
    case DecisionMode::PickBySpecific: firstOfValueReasons(entries, 0, 1, "specific flag", reasons); break;
    case DecisionMode::PickByWeaponFocus: groupedReasons(entries, kWeaponFocusList, reasons); break;
    case DecisionMode::PickByArmorProficiency: groupedReasons(entries, kArmorProficiencyList, reasons); break;
    case DecisionMode::PickByClass: groupedReasons(entries, kClassList, reasons); break;
    default:
        for (auto& r : reasons) r = "the table has no decision mode";
        break;
    }
    return reasons;
}

// The results point into doc, so they are valid only while its tables exist and keep their entries
// in place.
std::vector<DeadEntry> findDeadEntries(const TableDocument& doc) {
    std::vector<DeadEntry> out;
    // Each table's reasons are worked out once, for its own entries and for
    // the copy that the walk over the whole document reads.
    CapturedDocument copies;
    copies.reserve(doc.tables().size());
    for (const auto& t : doc.tables()) {
        const std::vector<std::string> reasons = deadEntryReasons(*t);
        copies.push_back(captureTable(*t, reasons));
        // Profile tables are skipped only after their copy is stored: the positions from
        // tablesNeverCalled index doc.tables() and must match it one to one.
        if (t->Type == TableType::Profile) continue;
        for (std::size_t i = 0; i < reasons.size(); ++i)
            if (!reasons[i].empty()) out.push_back({t.get(), i, reasons[i]});
    }
    for (const std::size_t position : tablesNeverCalled(OddsSnapshot(copies)))
        out.push_back({doc.tables()[position].get(), DeadEntry::kWholeTable, kNeverCalled});
    return out;
}

std::vector<std::size_t> tablesNeverCalled(const OddsSnapshot& snapshot) {
    const auto& tables = snapshot.tables();
    // Written: the global tables and all they reference. Called: the global
    // tables and what their live entries reference.
    std::vector<char> written(tables.size(), 0), called(tables.size(), 0);
    // A table is marked when it is pushed, so it is visited once and circular references end.
    auto walk = [&](std::vector<char>& seen, bool liveOnly) {
        std::vector<std::size_t> stack;
        for (std::size_t t = 0; t < tables.size(); ++t)
            if (tables[t].global && tables[t].type != TableType::Profile && !seen[t]) {
                seen[t] = 1;
                stack.push_back(t);
            }
        while (!stack.empty()) {
            const std::size_t t = stack.back();
            stack.pop_back();
            for (const OddsEntry& e : tables[t].entries) {
                // A negative target leads to no table and must be skipped before the cast to an
                // index.
                if (e.kind != NodeKind::TableRef || e.target < 0 || (liveOnly && !e.live)) continue;
                const auto target = static_cast<std::size_t>(e.target);
                if (!seen[target]) {
                    seen[target] = 1;
                    stack.push_back(target);
                }
            }
        }
    };
    walk(written, false);
    walk(called, true);
    std::vector<std::size_t> out;
    // If the only reference from global table G to X is dead, and X refers to Y, both X and Y are
    // written but not called, even though X's own entry may be live.
    for (std::size_t t = 0; t < tables.size(); ++t)
        if (written[t] && !called[t]) out.push_back(t);
    return out;
}

std::string describeDeadEntry(const TableDocument& doc, const DeadEntry& dead) {
    std::string text = "table " + dead.table->Name;
    // kWholeTable is the largest size_t, so it must be ruled out before entryIndex is used as an
    // index. Entry numbers in the text start at 1.
    if (dead.entryIndex != DeadEntry::kWholeTable) {
        text += ", entry " + std::to_string(dead.entryIndex + 1);
        text += " (" + dead.table->entries[dead.entryIndex]->getText(doc) + ")";
    }
    return text + ": " + dead.reason;
}

}  // namespace lootforge
