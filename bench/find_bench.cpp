// Find over a document of 10,000 tables of 20 entries each. What a keystroke
// costs (one search of the lower-cased texts, or the narrowing of the last
// matches while the text grows) and what reading the tree and its labels
// again costs (when the find bar opens, and after each change while it is
// open, never at a keystroke), as ratios against baselines
// measured in the same run: loading the same document from its bytes, and one
// plain pass that asks every table and entry for its label and lower-cases it.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DocumentGenerator.h"
#include "model/TableDocument.h"
#include "model/TreeOutline.h"
#include "model/TreeSearch.h"

using namespace lootforge;

namespace {

volatile std::size_t g_sink = 0;

// The baseline: every table's and entry's label, lower-cased.
void labelPass(const TableDocument& doc) {
    std::size_t total = 0;
    for (const auto& t : doc.tables()) {
        total += foldCase(t->getLabel(doc)).size();
        for (const auto& e : t->entries) total += foldCase(e->getLabel(doc)).size();
    }
    g_sink = total;
}

}  // namespace

int main() {
    TableDocument doc;
    // 10,000 tables of ten generated entries (items, gold, spawns, references
    // nested a few levels deep) and ten more with blueprints each.
    bench::generateDocument(doc, 100000);
    bench::appendBlueprintEntries(doc, 10);
    const std::string bytes = doc.toXml();
    std::size_t entries = 0;
    for (const auto& t : doc.tables()) entries += t->entries.size();
    std::printf("document: %zu tables, %zu entries, %zu bytes\n\n", doc.tables().size(), entries, bytes.size());

    const double load = bench::bestOnFreshDocuments(3, [&](TableDocument& d) { d.loadDocumentFrom(bytes, "bench.xml"); });
    const double labels = bench::bestOf(5, [&] { labelPass(doc); });

    std::unique_ptr<TreeOutline> outline;
    std::unique_ptr<TreeSearch> search;
    const double readOutline = bench::bestOf(5, [&] { outline = std::make_unique<TreeOutline>(doc); });
    const double readTexts = bench::bestOf(5, [&] { search = std::make_unique<TreeSearch>(doc, *outline); });
    std::printf("outline rows: %zu\n\n", outline->size());

    // Searches as typing makes them: each keystroke after the first narrows.
    const std::string word = "nw_it_gem42";
    std::vector<std::size_t> counts(word.size());
    const double firstKey = bench::bestOf(20, [&] { counts[0] = search->find(word.substr(0, 1)).size(); });
    const double typing = bench::bestOf(5, [&] {
        std::vector<std::size_t> rows = search->find(word.substr(0, 1));
        for (std::size_t n = 2; n <= word.size(); ++n) {
            rows = search->narrow(rows, word.substr(0, n));
            counts[n - 1] = rows.size();
        }
    });
    const double typingFull = bench::bestOf(5, [&] {
        for (std::size_t n = 1; n <= word.size(); ++n) g_sink = search->find(word.substr(0, n)).size();
    });
    const double fullWord = bench::bestOf(20, [&] { g_sink = search->find(word).size(); });
    const double noMatch = bench::bestOf(20, [&] { g_sink = search->find("zzzz").size(); });
    std::printf("matches while typing \"%s\":", word.c_str());
    for (std::size_t c : counts) std::printf(" %zu", c);
    std::printf("\n\n");

    std::printf("%-44s %12s  %s\n", "", "time", "vs load   vs label pass");
    auto line = [&](const char* what, double s) {
        std::printf("%-44s %10.4f s  %6.3fx  %6.3fx\n", what, s, load > 0 ? s / load : 0.0,
                    labels > 0 ? s / labels : 0.0);
    };
    line("load the document (baseline)", load);
    line("label pass, lower-cased (baseline)", labels);
    line("read the outline", readOutline);
    line("read the texts", readTexts);
    line("both, as after each change while the bar is open", readOutline + readTexts);
    line("keystroke: one-letter text, all rows", firstKey);
    line("keystroke: whole word, all rows", fullWord);
    line("keystroke: no match, all rows", noMatch);
    line("typing the word: all its keystrokes", typing);
    line("  the same, a full search at each keystroke", typingFull);
    return 0;
}
