#pragma once
// What the drop odds read of a document, copied into plain values: every
// table with its entries, references resolved to table positions, blueprint
// names interned as numbers, and the groups of the grouped modes worked out.
// It shares nothing with the document, so a computation may run on it on
// another thread while the document changes.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Enums.h"

namespace lootforge {

class TableDocument;

struct OddsEntry {
    NodeKind kind = NodeKind::None;
    int key = 0;                  // the decision key
    std::uint32_t name = kNone;   // lower-case blueprint, interned; kNone when empty
    int count = 0;
    int range = 0;
    int die = 0;
    float multiplier = 1.0f;
    int modifier = -1;
    int specific = -1;
    int target = -1;              // position of the table a reference runs; -1 when none
    bool live = true;             // some character can reach it

    static constexpr std::uint32_t kNone = 0xffffffffu;
};

// A run of entries of a grouped mode that test together: the first whose
// value holds (or that is "Any") runs the head.
struct OddsGroup {
    std::uint32_t head = 0;
    std::vector<int> keys;
};

struct OddsTable {
    std::string name;
    DecisionMode mode = DecisionMode::PickOneOf;
    std::vector<OddsEntry> entries;
    std::vector<OddsGroup> groups;  // grouped modes only
};

class OddsSnapshot {
public:
    explicit OddsSnapshot(const TableDocument& doc);

    // In document order: position i is the document's table i.
    const std::vector<OddsTable>& tables() const { return tables_; }
    // The number of interned blueprint names; ids follow the lower-case names' order.
    std::size_t nameCount() const { return spellings_.size(); }
    // A blueprint as the document first spells it.
    const std::string& spelling(std::uint32_t name) const { return spellings_[name]; }

private:
    std::vector<OddsTable> tables_;
    std::vector<std::string> spellings_;
};

}  // namespace lootforge
