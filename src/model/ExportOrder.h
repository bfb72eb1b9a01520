#pragma once
// The export list: the tables reachable from the global tables, in the order
// in which every table follows the tables it calls.

#include <unordered_set>
#include <vector>

namespace lootforge {

class Table;
class TableDocument;

struct ReachableList {
    std::vector<const Table*> tables;        // in the order first met
    std::unordered_set<const Table*> seen;   // the same tables, for lookups
    bool contains(const Table* t) const { return seen.count(t) != 0; }
    void append(const Table* t) {
        tables.push_back(t);
        seen.insert(t);
    }
};

// Every global table in document order, each followed (depth first) by the
// tables its references reach; each table once, where it was first met.
std::vector<const Table*> collectExportList(const TableDocument& doc);

// Reorders `list` in place so that every table stands after the tables it
// references. Returns the tables that could not be placed (those in a circle
// of references and those depending on them), which stay at the end of the
// list; empty when every table was placed. Writes nothing into the tables.
//
// The order is that of placing the list in rounds: each round takes the
// tables whose references all lead to tables already placed, and before each
// round the tables still waiting are put in a stable order by the number of
// their references still waiting. The tables a round takes, and the tables
// left over when a round takes none, keep that order.
std::vector<const Table*> orderForExport(const TableDocument& doc, std::vector<const Table*>& list);

}  // namespace lootforge
