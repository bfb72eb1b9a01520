// The exact drop odds of a global table that reaches 1,000 tables of 20
// entries each, as a ratio against loading the same document from its bytes;
// then the four extreme shapes (OddsShapes.h), each at its base size and at
// twice and ten times that, with the growth of the time against the base
// size, and a 4,000-deep chain with the peak memory of the process.

#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "OddsDocument.h"
#include "OddsShapes.h"
#include "analysis/DropOdds.h"
#include "model/TableDocument.h"

using namespace lootforge;

namespace {

// The best of three runs of the odds of a shape of `size`, the document
// built outside the timing.
double timeShape(bench::OddsShape shape, int size, std::size_t& outcomes) {
    TableDocument doc;
    const Table& top = bench::buildOddsShape(doc, shape, size);
    Character ch;
    return bench::bestOf(3, [&] {
        const DropOdds odds = computeDropOdds(doc, top, ch);
        outcomes = odds.items.size() + odds.tables.size();
    });
}

void shapes() {
    // The chain first: the process's peak memory is then the chain's.
    std::size_t outcomes = 0;
    const double before = bench::peakMegabytes();
    const double chain = timeShape(bench::OddsShape::DeepChain, 4000, outcomes);
    std::printf("deep chain of 4,000: %.4f s, peak memory %.0f MB (%.0f MB before)\n", chain, bench::peakMegabytes(),
                before);
    for (const bench::OddsShape shape : bench::kOddsShapes) {
        const int size = bench::baseSize(shape);
        const double base = timeShape(shape, size, outcomes);
        const double twice = timeShape(shape, 2 * size, outcomes);
        const double tenfold = timeShape(shape, 10 * size, outcomes);
        std::printf("%-32s size %6d: %.4f s; x2: %.4f s (%.2fx); x10: %.4f s (%.2fx); %zu outcomes at x10\n",
                    bench::shapeName(shape), size, base, twice, twice / base, tenfold, tenfold / base, outcomes);
    }
    std::printf("peak memory: %.0f MB\n", bench::peakMegabytes());
}

}  // namespace

int main() {
    shapes();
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
