/*
 * Copies what the odds need out of the live tables into shared read-only values, and keeps those
 * copies from one call to the next. Each table copy combines its entries' figures, whether each
 * entry is live, and, for grouped modes, the runs that test together. An update first lines the
 * kept list up with the document's tables, then replaces copies whose version is no longer
 * current. The accessors only read that list, so they give a complete, current state once an
 * update has answered true.
 */
#include "analysis/OddsCapture.h"

#include <algorithm>
#include <unordered_map>

#include "analysis/DeadEntries.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {

namespace {

// Both class modes share one list. A null answer marks a mode without groups, and the table's copy
// then keeps its group list empty.
const IndexList* groupList(DecisionMode mode) {
    switch (mode) {
    case DecisionMode::PickByRacialType: return &kRaceList;
    case DecisionMode::PickByRandomClass:
    case DecisionMode::PickByClass: return &kClassList;
    case DecisionMode::PickByWeaponFocus: return &kWeaponFocusList;
    case DecisionMode::PickByArmorProficiency: return &kArmorProficiencyList;
    default: return nullptr;
    }
}

// Runs of valid entries that do the same thing test as one group; values
// outside the list are passed over.
std::vector<OddsGroup> groupsOf(const Table& t, IndexList list) {
    const auto& entries = t.entries;
    auto valid = [&](const TableEntry& e) { return e.DecisionKey >= 0 && e.DecisionKey <= list.highest; };
    std::vector<OddsGroup> groups;
    const std::size_t n = entries.size();
    std::size_t i = 0;
    // With a highest value of 10 and entries A key 1, A key 99, A key 2, B key 3, where A and B do
    // different things, this gives two groups: head 0 with keys 1 and 2, and head 3 with key 3.
    // The entry with key 99 neither joins the run nor ends it.
    while (true) {
        while (i < n && !valid(*entries[i])) ++i;
        if (i == n) break;
        const TableEntry& head = *entries[i];
        OddsGroup group;
        group.head = static_cast<std::uint32_t>(i);
        std::size_t next = i;
        for (; next < n; ++next) {
            const TableEntry& e = *entries[next];
            if (!valid(e)) continue;
            // Entries are compared with the head, not with their neighbour. The head skips the
            // test, so a group holds at least one key and the outer loop moves forward.
            if (next != i && !head.isSameAction(e)) break;
            group.keys.push_back(e.DecisionKey);
        }
        groups.push_back(std::move(group));
        i = next;
    }
    return groups;
}

CapturedEntry captureEntry(const TableEntry& e) {
    CapturedEntry out;
    out.kind = e.getKind();
    out.key = e.DecisionKey;
    // The casts below are unchecked and rely on the kind matching the entry's class. Fields a kind
    // does not use keep their defaults.
    switch (out.kind) {
    case NodeKind::Gold: {
        const auto& g = static_cast<const GoldEntry&>(e);
        out.count = g.Count;
        out.die = g.Die;
        out.multiplier = g.Multiplier;
        break;
    }
    case NodeKind::Item: {
        const auto& item = static_cast<const ItemEntry&>(e);
        out.name = item.Name;
        out.count = item.Count;
        out.range = item.Range;
        break;
    }
    case NodeKind::TableRef: {
        const auto& ref = static_cast<const TableRefEntry&>(e);
        out.name = ref.Name;
        out.count = ref.Count;
        out.range = ref.Range;
        out.modifier = ref.Modifier;
        out.specific = ref.Specific;
        break;
    }
    case NodeKind::None:
    case NodeKind::Profile: break;
    default: out.name = e.Name; break;  // encounters and placeables: a blueprint
    }
    return out;
}

}  // namespace

std::shared_ptr<const CapturedTable> captureTable(const Table& t) { return captureTable(t, deadEntryReasons(t)); }

std::shared_ptr<const CapturedTable> captureTable(const Table& t, const std::vector<std::string>& reasons) {
    auto table = std::make_shared<CapturedTable>();
    table->name = t.Name;
    table->type = t.Type;
    table->mode = t.Command;
    table->global = t.Global;
    table->entries.reserve(t.entries.size());
    for (std::size_t i = 0; i < t.entries.size(); ++i) {
        table->entries.push_back(captureEntry(*t.entries[i]));
        // An empty reason means the entry is live. The reasons must run parallel to the entries,
        // with at least one string for each.
        table->entries.back().live = reasons[i].empty();
    }
    if (const IndexList* list = groupList(t.Command)) table->groups = groupsOf(t, *list);
    return table;
}

CapturedDocument captureDocument(const TableDocument& doc) {
    CapturedDocument out;
    out.reserve(doc.tables().size());
    for (const auto& t : doc.tables()) out.push_back(captureTable(*t));
    return out;
}

void OddsCapture::follow(const TableDocument& doc) {
    const auto& tables = doc.tables();
    // Most updates follow an edit inside a table or two: the same tables in
    // the same places.
    if (tables.size() == kept_.size() &&
        std::equal(tables.begin(), tables.end(), kept_.begin(),
                   [](const std::unique_ptr<Table>& t, const Kept& k) { return t.get() == k.table; }))
        return;
    std::unordered_map<const Table*, std::size_t> at;
    at.reserve(kept_.size());
    for (std::size_t i = 0; i < kept_.size(); ++i) at.emplace(kept_[i].table, i);
    std::vector<Kept> kept(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const Table* t = tables[i].get();
        // Moving the whole record carries its copy and version along, so a table that only changed
        // place is not copied again. A table not found here starts without a copy, which makes the
        // update take one.
        if (auto it = at.find(t); it != at.end()) kept[i] = std::move(kept_[it->second]);
        kept[i].table = t;
    }
    kept_ = std::move(kept);
}

bool OddsCapture::update(const TableDocument& doc, Clock::duration budget) {
    const Clock::time_point start = Clock::now();
    follow(doc);
    bool copied = false;
    for (Kept& kept : kept_) {
        // A table made at the address of one that left has a new revision.
        if (kept.copy && doc.isCurrent(*kept.table, kept.version)) continue;
        // The budget is tested only after a copy has been made, so even a zero budget makes
        // progress. With three stale tables, a zero budget and no edits in between, the first two
        // calls copy one table each and answer false, and the third answers true.
        if (copied && Clock::now() - start >= budget) return false;
        kept.version = doc.versionOf(*kept.table);
        kept.copy = captureTable(*kept.table);
        copied = true;
    }
    return true;
}

// Hands out shared pointers, not fresh copies of the tables. After an update that answered false,
// some may be null or out of date.
CapturedDocument OddsCapture::tables() const {
    CapturedDocument out;
    out.reserve(kept_.size());
    for (const Kept& kept : kept_) out.push_back(kept.copy);
    return out;
}

std::vector<const Table*> OddsCapture::order() const {
    std::vector<const Table*> out;
    out.reserve(kept_.size());
    for (const Kept& kept : kept_) out.push_back(kept.table);
    return out;
}

}  // namespace lootforge
