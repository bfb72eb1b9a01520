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

}  // namespace

OddsSnapshot::OddsSnapshot(const TableDocument& doc) : OddsSnapshot(captureDocument(doc)) {}

OddsSnapshot::OddsSnapshot(const CapturedDocument& tables) {
    // Blueprint names are resource names, which the game looks up without
    // regard to case: one id per lower-case name, shown as first spelt, the
    // ids in the lower-case names' order.
    std::unordered_map<std::string, std::uint32_t> ids;
    struct Name {
        std::string_view lower;
        const std::string* first;  // spelling
        std::uint32_t* id;
    };
    std::vector<Name> names;
    for (const auto& t : tables)
        for (const CapturedEntry& e : t->entries) {
            if (!hasBlueprint(e.kind) || e.name.empty()) continue;
            auto [it, added] = ids.try_emplace(lowerAscii(e.name), 0);
            if (added) names.push_back({it->first, &e.name, &it->second});
        }
    std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.lower < b.lower; });
    spellings_.reserve(names.size());
    for (const Name& n : names) {
        *n.id = static_cast<std::uint32_t>(spellings_.size());
        spellings_.push_back(*n.first);
    }

    // A reference's target: the first table of its name among the tables
    // of its own table's type.
    std::map<TableType, std::unordered_map<std::string_view, int>> firstOfName;
    for (std::size_t i = 0; i < tables.size(); ++i)
        firstOfName[tables[i]->type].try_emplace(tables[i]->name, static_cast<int>(i));

    tables_.reserve(tables.size());
    for (const auto& t : tables) {
        OddsTable table;
        static_cast<TableFigures&>(table) = *t;
        table.entries.reserve(t->entries.size());
        const auto& targets = firstOfName[t->type];
        for (const CapturedEntry& e : t->entries) {
            OddsEntry out;
            static_cast<EntryFigures&>(out) = e;
            if (hasBlueprint(e.kind) && !e.name.empty()) out.name = ids.find(lowerAscii(e.name))->second;
            if (e.kind == NodeKind::TableRef)
                if (auto it = targets.find(e.name); it != targets.end()) out.target = it->second;
            table.entries.push_back(out);
        }
        tables_.push_back(std::move(table));
    }
}

}  // namespace lootforge
