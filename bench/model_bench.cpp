// The model work that grows with the document and that the export and the
// tree repeat: ordering the export list, sorting a table's entries as the
// tree sorts its items, and the rows of a category root. Each is timed at
// two sizes ten times apart, as a ratio against a plain pass over the same
// data measured in the same run, and the growth from the smaller size to the
// larger is printed (target <= 11x) next to the growth of that plain pass.
//
// The times are processor time of this program (std::clock), best of a few
// runs, so that other programs on a busy machine distort them less. Every run
// starts with cold caches, as the editor's one-off work does: otherwise the
// smaller data would stay in the processor's caches from run to run while
// the larger would not, and even a plain pass would seem to grow faster than
// its data.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DocumentGenerator.h"
#include "model/ExportOrder.h"
#include "model/TableDocument.h"

using namespace lootforge;

namespace {

// Keeps a result alive so that the compiler cannot drop the work.
volatile std::size_t g_sink = 0;

// Pushes everything else out of the processor's caches.
void coolCaches() {
    static std::vector<unsigned char> buffer(std::size_t{128} << 20);
    for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<unsigned char>(buffer[i] + 1);
    g_sink = g_sink + buffer[g_sink % buffer.size()];
}

// Best processor time of `repeats` runs of `work`, in seconds, each run
// starting with cold caches.
double bestOf(int repeats, const std::function<void()>& work) {
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeats; ++i) {
        coolCaches();
        const std::clock_t start = std::clock();
        work();
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    return best;
}

// A chain of `count` tables: the first is global and each references the next.
void buildChain(TableDocument& doc, int count) {
    doc.newDocument(false);
    for (int i = 0; i < count; ++i) {
        auto t = std::make_unique<Table>(TableType::Treasure, "chain" + std::to_string(i));
        t->Global = i == 0;
        if (i + 1 < count) {
            auto r = std::make_unique<TableRefEntry>(t.get());
            r->Name = "chain" + std::to_string(i + 1);
            t->entries.push_back(std::move(r));
        }
        auto item = std::make_unique<ItemEntry>(t.get());
        item->Name = "nw_it_gem" + std::to_string(i % 1000);
        t->entries.push_back(std::move(item));
        doc.addTable(std::move(t));
    }
    doc.finishLoad();
}

struct OrderTimings {
    double collect, order;
};

// Collecting the export list (baseline) and putting it in export order.
OrderTimings timeOrder(const TableDocument& doc, int repeats) {
    OrderTimings t{};
    t.collect = bestOf(repeats, [&] { g_sink = g_sink + collectExportList(doc).size(); });
    const auto collected = collectExportList(doc);
    t.order = bestOf(repeats, [&] {
        auto list = collected;
        g_sink = g_sink + orderForExport(doc, list).size();
    });
    return t;
}

struct SortTimings {
    double byNumber, byTable, byReference;
};

// A table of `count` entries of every kind, its items shuffled as a tree
// might hold them, sorted by the table's order and through a reference to it.
SortTimings timeEntrySort(int count, int repeats) {
    TableDocument doc;
    auto owned = std::make_unique<Table>(TableType::Treasure, "big");
    Table& big = *owned;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TableEntry> e;
        switch (i % 4) {
        case 0: e = std::make_unique<ItemEntry>(&big); break;
        case 1: e = std::make_unique<GoldEntry>(&big); break;
        case 2: e = std::make_unique<NoneEntry>(&big); break;
        default: e = std::make_unique<TableRefEntry>(&big); break;
        }
        e->Name = "e" + std::to_string(i);
        e->DecisionKey = i;
        big.entries.push_back(std::move(e));
    }
    doc.addTable(std::move(owned));
    auto holderTable = std::make_unique<Table>(TableType::Treasure, "holder");
    auto reference = std::make_unique<TableRefEntry>(holderTable.get());
    reference->Name = "big";
    const TableRefEntry& ref = *reference;
    holderTable->entries.push_back(std::move(reference));
    doc.addTable(std::move(holderTable));
    doc.finishLoad();

    std::vector<TreeNode*> shuffled = big.children(doc);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(12345));
    auto sortWith = [&](auto less) {
        return bestOf(repeats, [&] {
            auto items = shuffled;
            std::stable_sort(items.begin(), items.end(), less);
            g_sink = g_sink + (items.front() == big.entries.front().get());
        });
    };
    SortTimings t{};
    // The same sort by a number each entry holds: what any order read from
    // the entries themselves costs at least.
    t.byNumber = sortWith([](const TreeNode* a, const TreeNode* b) {
        return static_cast<const TableEntry*>(a)->DecisionKey < static_cast<const TableEntry*>(b)->DecisionKey;
    });
    t.byTable = sortWith([&](const TreeNode* a, const TreeNode* b) { return big.compareChildren(doc, *a, *b) < 0; });
    t.byReference =
        sortWith([&](const TreeNode* a, const TreeNode* b) { return ref.compareChildren(doc, *a, *b) < 0; });
    return t;
}

struct RootTimings {
    double walk, rebuild, children, everyRow;
};

// `count` unreferenced tables, added in shuffled name order, all shown at
// the treasure root.
RootTimings timeRoot(int count, int repeats) {
    TableDocument doc;
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(777));
    for (int i : order) doc.addTable(std::make_unique<Table>(TableType::Treasure, "loot" + std::to_string(i)));
    const CategoryNode& root = doc.categoryRoot(TableType::Treasure);

    RootTimings t{};
    t.walk = bestOf(repeats, [&] {
        std::size_t shown = 0;
        for (const auto& table : doc.tables())
            if (table->Type == root.shownType && TableDocument::isShownAtRoot(*table)) ++shown;
        g_sink = g_sink + shown;
    });
    // After a change: the root reads and sorts its tables again.
    t.rebuild = bestOf(repeats, [&] {
        root.invalidateRows();
        g_sink = g_sink + root.rowCount();
    });
    // Unchanged: the whole list of children, as a tree expanding the root asks.
    root.rowCount();
    t.children = bestOf(repeats, [&] { g_sink = g_sink + root.children(doc).size(); });
    // A tree asking row by row: each row's table, and each table's row.
    t.everyRow = bestOf(repeats, [&] {
        std::size_t sum = 0;
        for (std::size_t row = 0; row < root.rowCount(); ++row) {
            const Table* table = root.tableAt(row);
            sum += root.rowOf(*table).value_or(0);
        }
        g_sink = g_sink + sum;
    });
    return t;
}

struct Timings {
    OrderTimings chain, generated;
    SortTimings sort;
    RootTimings root;
};

Timings measure(int scale) {
    const int repeats = scale >= 10 ? 5 : 9;
    Timings t{};

    const int chainTables = 32000 * scale;
    {
        TableDocument doc;
        buildChain(doc, chainTables);
        t.chain = timeOrder(doc, repeats);
    }
    const int generatedEntries = 32000 * scale;
    {
        TableDocument doc;
        bench::generateDocument(doc, generatedEntries);
        t.generated = timeOrder(doc, repeats);
    }
    const int entries = 20000 * scale;
    t.sort = timeEntrySort(entries, repeats);
    const int rootTables = 20000 * scale;
    t.root = timeRoot(rootTables, repeats);

    std::printf("\nexport order, chain of %d tables\n", chainTables);
    bench::report("collect the export list (baseline)", t.chain.collect, t.chain.collect);
    bench::report("order for export", t.chain.order, t.chain.collect);
    std::printf("\nexport order, generated document of %d entries\n", generatedEntries);
    bench::report("collect the export list (baseline)", t.generated.collect, t.generated.collect);
    bench::report("order for export", t.generated.order, t.generated.collect);
    std::printf("\nsorting the items of a table of %d entries\n", entries);
    bench::report("sort by a number in each entry (baseline)", t.sort.byNumber, t.sort.byNumber);
    bench::report("sort by the table's order", t.sort.byTable, t.sort.byNumber);
    bench::report("sort by a reference's order", t.sort.byReference, t.sort.byNumber);
    std::printf("\ncategory root of %d tables\n", rootTables);
    bench::report("walk over the tables (baseline)", t.root.walk, t.root.walk);
    bench::report("rows after a change", t.root.rebuild, t.root.walk);
    bench::report("children, unchanged", t.root.children, t.root.walk);
    bench::report("every row's table and every table's row", t.root.everyRow, t.root.walk);
    return t;
}

}  // namespace

int main() {
    Timings small = measure(1);
    Timings large = measure(10);
    std::printf("\ngrowth from the smaller size to the ten times larger one (target <= 11x)\n");
    std::printf("  export order: chain %.2fx, generated document %.2fx (collecting: %.2fx, %.2fx)\n",
                large.chain.order / small.chain.order, large.generated.order / small.generated.order,
                large.chain.collect / small.chain.collect, large.generated.collect / small.generated.collect);
    std::printf("  entry sort: by table %.2fx, by reference %.2fx (by a number: %.2fx)\n",
                large.sort.byTable / small.sort.byTable, large.sort.byReference / small.sort.byReference,
                large.sort.byNumber / small.sort.byNumber);
    std::printf("  category root: rows after a change %.2fx, children %.2fx, every row %.2fx (walk: %.2fx)\n",
                large.root.rebuild / small.root.rebuild, large.root.children / small.root.children,
                large.root.everyRow / small.root.everyRow, large.root.walk / small.root.walk);
    return 0;
}
