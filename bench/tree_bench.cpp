// The editor's table tree in a real QTreeView on the offscreen platform:
// expanding a root of many tables, expanding a table of many entries, and
// inserting an entry into a table shown under many expanded references.
// Each is a ratio against a QStandardItemModel doing the same with plain
// rows of fixed text in the same view, at two sizes ten times apart.

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "model/Table.h"
#include "model/Entries.h"
#include "model/TableDocument.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;

namespace {

// Best times in seconds for the same job, with plain rows and with the table tree.
struct Pair {
    double baseline, tree;
};

// Scatters the names so that tables are not added in sorted order: i = 126 gives 997794 and i =
// 127 wraps to 5710. The modulus is prime, so names differ for every i below it, but the product
// fits a 32-bit int only up to i = 271181.
std::string tableName(int i) { return "table_" + std::to_string(i * 7919 % 1000003); }

// A view as the window has it, shown and laid out.
struct View {
    // The view does not own the model, so callers declare the model first and it outlives the
    // view. Uniform row heights spare the view from measuring each row.
    explicit View(QAbstractItemModel& model) {
        view.setUniformRowHeights(true);
        view.setHeaderHidden(true);
        view.resize(600, 800);
        view.setModel(&model);
    }
    // Rendering into a pixmap does the layout and drawing at once, inside the timed call, instead
    // of leaving them to an event loop that never runs here.
    void paint() { view.grab(); }
    QTreeView view;
};

// Plain rows with fixed texts under one parent, then expanded and painted.
double plainRows(int repeats, int rows) {
    // Building and destroying the model fall inside the run, as they do for the tree model in the
    // functions below.
    return bench::bestOf(repeats, [&] {
        QStandardItemModel model;
        auto* parent = new QStandardItem(QStringLiteral("Treasure Tables"));
        model.appendRow(parent);
        for (int i = 0; i < rows; ++i) parent->appendRow(new QStandardItem(QStringLiteral("table - Pick One Of")));
        View v(model);
        v.view.expand(model.index(0, 0));
        // Going to the last row makes the view work out positions for the whole list, not just the
        // first screenful.
        v.view.scrollTo(model.index(rows - 1, 0, model.index(0, 0)));
        v.paint();
    });
}

Pair expandRoot(int tables) {
    // Fewer repeats at the larger size keep the whole benchmark short.
    const int repeats = tables >= 10000 ? 3 : 10;
    TableDocument doc;
    doc.newDocument(true);
    // The document is filled once, outside the timed part; each run builds only a new model and
    // view over it.
    for (int i = 0; i < tables; ++i) doc.addTable(std::make_unique<Table>(TableType::Treasure, tableName(i)));
    Pair p{plainRows(repeats, tables), 0};
    p.tree = bench::bestOf(repeats, [&] {
        ui::TableTreeModel model(doc);
        View v(model);
        // Rows have to be fetched before index() can find the last of them for the scroll.
        model.fetchMore(model.rootIndex(TableType::Treasure));
        v.view.expand(model.rootIndex(TableType::Treasure));
        v.view.scrollTo(model.index(tables - 1, 0, model.rootIndex(TableType::Treasure)));
        v.paint();
    });
    return p;
}

Pair expandTable(int entries) {
    const int repeats = entries >= 10000 ? 3 : 10;
    TableDocument doc;
    doc.newDocument(true);
    Table& t = doc.addTable(std::make_unique<Table>(TableType::Treasure, "big"));
    for (int i = 0; i < entries; ++i) {
        // Each entry is given the table that holds it as its parent; `t` is the reference addTable
        // returned, not the pointer handed over.
        auto item = std::make_unique<ItemEntry>(&t);
        item->Name = "nw_it_gem001";
        item->DecisionKey = i;
        t.entries.push_back(std::move(item));
    }
    Pair p{plainRows(repeats, entries), 0};
    p.tree = bench::bestOf(repeats, [&] {
        ui::TableTreeModel model(doc);
        View v(model);
        // As the view does on each expansion: fetch the children, then expand.
        const QModelIndex root = model.rootIndex(TableType::Treasure);
        model.fetchMore(root);
        v.view.expand(root);
        const QModelIndex big = model.index(0, 0, root);
        model.fetchMore(big);
        v.view.expand(big);
        // The last row comes from the model's own count, so the scroll reaches the end of whatever
        // it lists under the table.
        v.view.scrollTo(model.index(model.rowCount(big) - 1, 0, big));
        v.paint();
    });
    return p;
}

// One entry inserted into a table that `references` expanded references show.
Pair insertUnderReferences(int references) {
    const int repeats = references >= 1000 ? 3 : 10;
    Pair p{};
    p.baseline = bench::bestOf(repeats, [&] {
        QStandardItemModel model;
        auto* owner = new QStandardItem(QStringLiteral("Loot"));
        model.appendRow(owner);
        // Borrowed pointers; the model owns the items.
        std::vector<QStandardItem*> shown;
        for (int i = 0; i < references; ++i) {
            auto* ref = new QStandardItem(QStringLiteral("Chance 1 - Gems"));
            ref->appendRow(new QStandardItem(QStringLiteral("Chance 1 - ruby")));
            owner->appendRow(ref);
            shown.push_back(ref);
        }
        View v(model);
        v.view.expandAll();
        // The plain model needs one append for each reference, 1,000 at the larger size, where the
        // tree gets a single insertion that it must show in as many places.
        for (QStandardItem* ref : shown) ref->appendRow(new QStandardItem(QStringLiteral("Chance 2 - opal")));
        v.paint();
    });
    p.tree = bench::bestOf(repeats, [&] {
        // Built anew in each run because the insertion changes it: every run must start with one
        // entry in Gems. The time therefore includes building, as the baseline's does.
        TableDocument doc;
        doc.newDocument(true);
        Table& loot = doc.addTable(std::make_unique<Table>(TableType::Treasure, "Loot"));
        loot.Global = true;
        Table& gems = doc.addTable(std::make_unique<Table>(TableType::Treasure, "Gems"));
        auto ruby = std::make_unique<ItemEntry>(&gems);
        ruby->Name = "ruby";
        gems.entries.push_back(std::move(ruby));
        for (int i = 0; i < references; ++i) {
            auto ref = std::make_unique<TableRefEntry>(&loot);
            ref->Name = "Gems";
            loot.entries.push_back(std::move(ref));
        }
        // Entries were pushed straight into the tables, so this comes after the last of them and
        // before a model reads the document.
        doc.finishLoad();
        ui::TableTreeModel model(doc);
        // The model hears of the insertion below only as the document's observer.
        doc.setObserver(&model);
        View v(model);
        const QModelIndex root = model.rootIndex(TableType::Treasure);
        model.fetchMore(root);
        const QModelIndex owner = model.index(0, 0, root);
        model.fetchMore(owner);
        // Every reference gets its rows before expandAll, so that the insertion meets open, filled
        // branches as in the baseline.
        for (int i = 0; i < references; ++i) model.fetchMore(model.index(i, 0, owner));
        v.view.expandAll();
        doc.insertEntry(gems, std::make_unique<ItemEntry>(&gems));
        v.paint();
        // The model is destroyed before the document, which must not keep a pointer to it.
        doc.setObserver(nullptr);
    });
    return p;
}

// A baseline of zero prints a ratio of 0.00 instead of dividing by it.
void report(const char* what, int n, const Pair& p) {
    std::printf("%-52s %7d  %8.4f s  %8.4f s  %5.2fx\n", what, n, p.baseline, p.tree,
                p.baseline > 0 ? p.tree / p.baseline : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is constructed, so this has to come first. A value
    // already set by the user wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("%-52s %7s  %10s  %10s  %6s\n", "", "items", "plain rows", "table tree", "ratio");
    const Pair root1 = expandRoot(1000), root10 = expandRoot(10000);
    report("expand a root of tables (target <= 3x)", 1000, root1);
    report("", 10000, root10);
    const Pair table1 = expandTable(1000), table10 = expandTable(10000);
    report("expand a table of entries (target <= 3x)", 1000, table1);
    report("", 10000, table10);
    const Pair ins1 = insertUnderReferences(100), ins10 = insertUnderReferences(1000);
    report("insert into a table under expanded references", 100, ins1);
    report("  (building and expanding included; <= 3x)", 1000, ins10);
    std::printf("\ngrowth for ten times the items (target <= 11x)\n");
    // Growth divides the time at the larger size by that at the smaller: 0.02 s and 0.20 s print
    // 10.00x. The targets are only printed, and the exit status is 0 whatever the figures.
    std::printf("  root: plain %.2fx, tree %.2fx; table: plain %.2fx, tree %.2fx; references: plain %.2fx, tree %.2fx\n",
                root10.baseline / root1.baseline, root10.tree / root1.tree, table10.baseline / table1.baseline,
                table10.tree / table1.tree, ins10.baseline / ins1.baseline, ins10.tree / ins1.tree);
    return 0;
}
