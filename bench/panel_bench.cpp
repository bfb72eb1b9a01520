// The Drop Odds panel on the offscreen platform, for the global table of a
// document that reaches 1,000 tables of 20 entries: computing the odds and
// filling the chart and the table, as one change of the document makes it
// do, and the tree's list of entries that can never act, which it works
// out again after each change. Both as ratios against loading the document.

#include <QApplication>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTableView>
#include <QTreeView>

#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "OddsDocument.h"
#include "analysis/DeadEntries.h"
#include "analysis/DropOdds.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "ui/odds/DropOddsPanel.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const bench::OddsFile file = bench::measureOddsFile();
    const std::string& bytes = file.bytes;
    const double load = file.loadSeconds;

    TableDocument doc;
    doc.loadDocumentFrom(bytes, "odds.xml");
    ui::TableTreeModel model(doc);
    doc.setObserver(&model);
    QMainWindow window;
    auto* tree = new QTreeView(&window);
    tree->setModel(&model);
    window.setCentralWidget(tree);
    auto* panel = new ui::DropOddsPanel(doc, model, *tree->selectionModel(), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, panel);
    window.resize(1000, 650);
    window.show();

    const QModelIndex root = model.rootIndex(TableType::Treasure);
    model.fetchMore(root);
    tree->setCurrentIndex(model.index(0, 0, root));  // tab0, the only table at the root
    QCoreApplication::processEvents();

    Character ch;  // the panel's own default character
    const Table* top = doc.findTable("tab0", TableType::Treasure);
    const double odds = bench::bestOf(5, [&] { computeDropOdds(doc, *top, ch); });
    const double filled = bench::bestOf(5, [&] {
        panel->refresh();
        panel->grab();  // lays out and draws the chart and the visible rows
    });
    const double dead = bench::bestOf(5, [&] { findDeadEntries(doc); });

    std::printf("document: %d tables of %d entries, %zu bytes; outcome rows: %d, bars: %s\n", bench::kOddsTables,
                bench::kOddsEntries, bytes.size(), panel->oddsTable().model()->rowCount(),
                panel->heading().isEmpty() ? "none" : "yes");
    bench::report("load (baseline)", load, load);
    bench::report("drop odds of the global table", odds, load);
    bench::report("panel: compute, fill and draw", filled, load);
    bench::report("tree: entries that never act", dead, load);
    doc.setObserver(nullptr);
    return 0;
}
