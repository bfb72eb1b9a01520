#pragma once
// What the drop odds read of each table, copied into plain values, one
// shared copy per table. A copy depends on its table alone: blueprints and
// the targets of references are kept as the table spells them, and the
// snapshot (OddsSnapshot) resolves them across tables later, on whatever
// thread computes.
//
// OddsCapture keeps the copies between calls and copies again only the
// tables whose revision changed, so that taking a document's state after
// an edit costs a walk over its table list and a copy of what changed; a
// first copy of a large document can be taken a slice at a time.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Enums.h"
#include "model/TableDocument.h"

namespace lootforge {

class Table;

// What an entry does, in plain values: the same in a table's copy and in
// the snapshot made of the copies.
struct EntryFigures {
    NodeKind kind = NodeKind::None;
    int key = 0;  // the decision key
    int count = 0;
    int range = 0;
    int die = 0;
    float multiplier = 1.0f;
    int modifier = -1;
    int specific = -1;
    bool live = true;  // some character can reach it
};

struct CapturedEntry : EntryFigures {
    std::string name;  // blueprint or target table, as spelt; empty for gold and none
};

// A run of entries of a grouped mode that test together: the first whose
// value holds (or that is "Any") runs the head.
struct OddsGroup {
    std::uint32_t head = 0;
    std::vector<int> keys;
};

// A table's own fields, the same in its copy and in the snapshot.
struct TableFigures {
    std::string name;
    TableType type = TableType::Treasure;
    DecisionMode mode = DecisionMode::PickOneOf;
    bool global = false;
    std::vector<OddsGroup> groups;  // grouped modes only
};

struct CapturedTable : TableFigures {
    std::vector<CapturedEntry> entries;
};

// A document's tables in document order.
using CapturedDocument = std::vector<std::shared_ptr<const CapturedTable>>;

std::shared_ptr<const CapturedTable> captureTable(const Table& table);
// The same with the table's deadEntryReasons already worked out.
std::shared_ptr<const CapturedTable> captureTable(const Table& table, const std::vector<std::string>& reasons);
// Every table of the document, copied afresh.
CapturedDocument captureDocument(const TableDocument& doc);

class OddsCapture {
public:
    using Clock = std::chrono::steady_clock;

    // Brings the copies up to the document's state, copying the tables
    // whose copy is missing or out of date until `budget` has passed (at
    // least one table per call). Answers true once every copy is current;
    // tables() then gives them. A caller with a budget calls again, on a
    // later turn of its event loop, while it answers false: the tables an
    // edit changed meanwhile are simply copied again.
    bool update(const TableDocument& doc, Clock::duration budget = Clock::duration::max());
    // The copies, in the document's order at the last update.
    CapturedDocument tables() const;
    // The tables they are copies of, in the same order: to be compared, not
    // followed, once the document has changed.
    std::vector<const Table*> order() const;

private:
    struct Kept {
        const Table* table = nullptr;
        TableDocument::TableVersion version;  // when copied
        std::shared_ptr<const CapturedTable> copy;
    };
    // Lines kept_ up with the document's tables; copies of tables that
    // left the document are dropped.
    void follow(const TableDocument& doc);

    std::vector<Kept> kept_;  // in the document's order at the last update
};

}  // namespace lootforge
