#pragma once
// The document of the drop-odds benchmarks: a global table "tab0" that
// reaches 1,000 tables of 20 entries each through references with chances,
// repeats and level modifiers, among items, gold and nothing.

#include <string>

namespace lootforge {
class TableDocument;
}

namespace lootforge::bench {

inline constexpr int kOddsTables = 1000;
inline constexpr int kOddsEntries = 20;

// Fills an empty document, with kOddsTables tables or as many as asked.
void buildOddsDocument(TableDocument& doc, int tables = kOddsTables);

// The document's file, and the best time of loading it: the baseline the
// drop-odds benchmarks measure against.
struct OddsFile {
    std::string bytes;
    double loadSeconds = 0;
};
OddsFile measureOddsFile();

}  // namespace lootforge::bench
