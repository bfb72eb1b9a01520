#pragma once
// The document of the drop-odds benchmarks: a global table "tab0" that
// reaches 1,000 tables of 20 entries each through references with chances,
// repeats and level modifiers, among items, gold and nothing.

namespace lootforge {
class TableDocument;
}

namespace lootforge::bench {

inline constexpr int kOddsTables = 1000;
inline constexpr int kOddsEntries = 20;

// Fills an empty document.
void buildOddsDocument(TableDocument& doc);

}  // namespace lootforge::bench
