#include "analysis/OddsSnapshot.h"

#include <map>
#include <unordered_map>

#include "analysis/DeadEntries.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/AsciiText.h"
#include "resources/StringTable.h"

namespace lootforge {

namespace {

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
            if (next != i && !head.isSameAction(e)) break;
            group.keys.push_back(e.DecisionKey);
        }
        groups.push_back(std::move(group));
        i = next;
    }
    return groups;
}

}  // namespace

OddsSnapshot::OddsSnapshot(const TableDocument& doc) {
    // Blueprint names are resource names, which the game looks up without
    // regard to case: one id per lower-case name, shown as first spelt.
    std::map<std::string, std::string> spelling;
    for (const auto& t : doc.tables())
        for (const auto& e : t->entries) spelling.emplace(lowerAscii(e->Name), e->Name);
    std::map<std::string_view, std::uint32_t> ids;
    spellings_.reserve(spelling.size());
    for (const auto& [lower, first] : spelling) {
        ids.emplace(lower, static_cast<std::uint32_t>(spellings_.size()));
        spellings_.push_back(first);
    }

    std::unordered_map<const Table*, int> positions;
    for (const auto& t : doc.tables()) positions.emplace(t.get(), static_cast<int>(positions.size()));

    tables_.reserve(doc.tables().size());
    for (const auto& t : doc.tables()) {
        OddsTable table;
        table.name = t->Name;
        table.mode = t->Command;
        const std::vector<std::string> reasons = deadEntryReasons(*t);
        table.entries.reserve(t->entries.size());
        for (std::size_t i = 0; i < t->entries.size(); ++i) {
            const TableEntry& e = *t->entries[i];
            OddsEntry out;
            out.kind = e.getKind();
            out.key = e.DecisionKey;
            out.live = reasons[i].empty();
            if (!e.Name.empty()) out.name = ids.at(lowerAscii(e.Name));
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
                out.count = item.Count;
                out.range = item.Range;
                break;
            }
            case NodeKind::TableRef: {
                const auto& ref = static_cast<const TableRefEntry&>(e);
                out.count = ref.Count;
                out.range = ref.Range;
                out.modifier = ref.Modifier;
                out.specific = ref.Specific;
                if (const Table* target = ref.resolveTarget(doc)) out.target = positions.at(target);
                break;
            }
            default: break;
            }
            table.entries.push_back(out);
        }
        if (const IndexList* list = groupList(t->Command)) table.groups = groupsOf(*t, *list);
        tables_.push_back(std::move(table));
    }
}

}  // namespace lootforge
