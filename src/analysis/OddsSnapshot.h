#pragma once
// What the drop odds read of a document, in plain values: every table with
// its entries, references resolved to table positions, blueprint names
// interned as numbers, and the groups of the grouped modes worked out.
// It is made from copies of the tables (OddsCapture) and shares nothing
// with the document, so it may be made, and a computation run on it, on
// another thread while the document changes.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/OddsCapture.h"
#include "model/Enums.h"

namespace lootforge {

class TableDocument;

struct OddsEntry : EntryFigures {
    std::uint32_t name = kNone;  // lower-case blueprint, interned; kNone when empty
    int target = -1;             // position of the table a reference runs; -1 when none

    static constexpr std::uint32_t kNone = 0xffffffffu;
};

struct OddsTable : TableFigures {
    std::vector<OddsEntry> entries;
};

class OddsSnapshot {
public:
    explicit OddsSnapshot(const TableDocument& doc);
    // A reference runs the first table in document order of its name and
    // of its own table's type, as the document finds it.
    explicit OddsSnapshot(const CapturedDocument& tables);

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
