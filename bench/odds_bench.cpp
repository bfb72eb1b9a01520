// The exact drop odds of a global table that reaches 1,000 tables of 20
// entries each, as a ratio against loading the same document from its bytes.

#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "OddsDocument.h"
#include "analysis/DropOdds.h"
#include "model/TableDocument.h"

using namespace lootforge;

int main() {
    const bench::OddsFile file = bench::measureOddsFile();
    const std::string& bytes = file.bytes;
    const double load = file.loadSeconds;

    TableDocument doc;
    doc.loadDocumentFrom(bytes, "odds.xml");
    const Table* top = doc.findTable("tab0", TableType::Treasure);
    Character ch;
    ch.race = 1;
    ch.classes = {{5, 6}, {11, 4}};
    ch.hitDice = 10;
    std::size_t reached = 0;
    const double odds = bench::bestOf(5, [&] { reached = computeDropOdds(doc, *top, ch).tables.size(); });

    std::printf("document: %d tables of %d entries, %zu bytes; tables reached: %zu\n", bench::kOddsTables, bench::kOddsEntries,
                bytes.size(), reached);
    bench::report("load (baseline)", load, load);
    bench::report("drop odds of the global table", odds, load);
    return 0;
}
