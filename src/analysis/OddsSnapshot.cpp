#include "analysis/OddsSnapshot.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>

#include "model/TableDocument.h"
#include "resources/AsciiText.h"

namespace lootforge {

namespace {

bool hasBlueprint(NodeKind kind) {
    return kind == NodeKind::Item || kind == NodeKind::Encounter || kind == NodeKind::Placeable;
}

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

OddsSnapshot::OddsSnapshot(const TableDocument& doc) : OddsSnapshot(captureDocument(doc)) {}

OddsSnapshot::OddsSnapshot(const CapturedDocument& tables) {
    // Blueprint names are resource names, which the game looks up without
    // regard to case: one id per lower-case name, shown as first spelt, the
    // ids in the lower-case names' order.
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> ids;
    std::vector<std::pair<std::string_view, const std::string*>> names;  // lower-case, first spelling
    for (const auto& t : tables)
        for (const CapturedEntry& e : t->entries) {
            if (!hasBlueprint(e.kind) || e.name.empty()) continue;
            auto [it, added] = ids.try_emplace(lowerAscii(e.name), 0);
            if (added) names.emplace_back(it->first, &e.name);
        }
    std::sort(names.begin(), names.end());
    spellings_.reserve(names.size());
    for (const auto& [lower, first] : names) {
        ids.find(lower)->second = static_cast<std::uint32_t>(spellings_.size());
        spellings_.push_back(*first);
    }

    // A reference's target: the first table of its name among the tables
    // of its own table's type.
    std::map<TableType, std::unordered_map<std::string_view, int>> firstOfName;
    for (std::size_t i = 0; i < tables.size(); ++i)
        firstOfName[tables[i]->type].try_emplace(tables[i]->name, static_cast<int>(i));

    tables_.reserve(tables.size());
    for (const auto& t : tables) {
        OddsTable table;
        table.name = t->name;
        table.type = t->type;
        table.mode = t->mode;
        table.global = t->global;
        table.groups = t->groups;
        table.entries.reserve(t->entries.size());
        const auto& targets = firstOfName[t->type];
        for (const CapturedEntry& e : t->entries) {
            OddsEntry out;
            out.kind = e.kind;
            out.key = e.key;
            out.live = e.live;
            out.count = e.count;
            out.range = e.range;
            out.die = e.die;
            out.multiplier = e.multiplier;
            out.modifier = e.modifier;
            out.specific = e.specific;
            if (hasBlueprint(e.kind) && !e.name.empty()) out.name = ids.find(lowerAscii(e.name))->second;
            if (e.kind == NodeKind::TableRef)
                if (auto it = targets.find(e.name); it != targets.end()) out.target = it->second;
            table.entries.push_back(out);
        }
        tables_.push_back(std::move(table));
    }
}

}  // namespace lootforge
