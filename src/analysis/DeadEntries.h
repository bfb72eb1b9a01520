#pragma once
// Entries that no character can reach, and tables that are exported but
// never run, with the reason in words.

#include <cstddef>
#include <string>
#include <vector>

namespace lootforge {

class OddsSnapshot;
class Table;
class TableDocument;

struct DeadEntry {
    const Table* table = nullptr;
    // The entry's position in its table; kWholeTable for a table never called.
    std::size_t entryIndex = 0;
    std::string reason;

    static constexpr std::size_t kWholeTable = static_cast<std::size_t>(-1);
};

// Why a table is dead that the export writes but that no reachable entry calls.
inline constexpr const char* kNeverCalled = "exported but never called: only unreachable entries refer to it";

// Per entry of `table`, in order: why its code can never run, or an empty
// text when some character can reach it.
std::vector<std::string> deadEntryReasons(const Table& table);

// Every dead entry of the document in document order, then the tables that
// the export writes (the global tables and all they reference) but that no
// reachable entry calls.
std::vector<DeadEntry> findDeadEntries(const TableDocument& doc);

// The positions of the tables that the export writes (the global tables
// and all they reference) but that no reachable entry calls, in order.
std::vector<std::size_t> tablesNeverCalled(const OddsSnapshot& snapshot);

// One line: "table NAME, entry N (TEXT): REASON" or "table NAME: REASON".
std::string describeDeadEntry(const TableDocument& doc, const DeadEntry& dead);

}  // namespace lootforge
