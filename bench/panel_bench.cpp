// The Drop Odds panel on the offscreen platform, for the global table of a
// document that reaches 1,000 tables of 20 entries: computing the odds and
// filling the chart and the table, as one change of the document makes it
// do, and the tree's list of entries that can never act, which it works
// out again after each change. Both as ratios against loading the document.
// Then, for the largest of the extreme shapes (OddsShapes.h), the longest
// time the window's event loop is blocked while the panel computes their
// odds, first on selection and then while a character field keeps changing.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSpinBox>
#include <QTimer>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "OddsDocument.h"
#include "OddsShapes.h"
#include "analysis/DeadEntries.h"
#include "analysis/DropOdds.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "ui/odds/CharacterFields.h"
#include "ui/odds/DropOddsPanel.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;

namespace {

struct Blocking {
    double longestMs = 0;  // the longest gap between two turns of the event loop
    double totalSeconds = 0;
    int rows = 0;
};

// Selects the shape's top table in a window with the panel, then changes
// the level modifier five times 20 ms apart; a 1 ms timer notes every
// turn of the event loop until the last figures are shown.
Blocking blockingOf(bench::OddsShape shape, int size) {
    TableDocument doc;
    bench::buildOddsShape(doc, shape, size);
    ui::TableTreeModel model(doc);
    doc.setObserver(&model);
    Blocking out;
    {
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
        QCoreApplication::processEvents();

        QEventLoop loop;
        int edits = 0;
        QTimer editor;
        editor.setInterval(20);
        QObject::connect(&editor, &QTimer::timeout, [&] {
            panel->characterFields().modifierBox()->setValue(++edits);
            if (edits == 5) editor.stop();
        });
        int shown = 0;
        QObject::connect(panel, &ui::DropOddsPanel::oddsShown, [&] {
            if (++shown == 1) editor.start();
            else if (edits == 5 && !panel->busy()) loop.quit();
        });
        QElapsedTimer sinceTurn, total;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            out.longestMs = std::max(out.longestMs, static_cast<double>(sinceTurn.nsecsElapsed()) / 1e6);
            sinceTurn.restart();
        });
        ticker.start();
        total.start();
        sinceTurn.start();
        tree->setCurrentIndex(model.index(0, 0, root));
        loop.exec();
        out.totalSeconds = static_cast<double>(total.nsecsElapsed()) / 1e9;
        out.rows = panel->oddsTable().model()->rowCount();
    }
    doc.setObserver(nullptr);
    return out;
}

}  // namespace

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
        panel->refresh();  // starts the computation on a worker thread
        while (panel->busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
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

    for (const bench::OddsShape shape : bench::kOddsShapes) {
        const int size = 10 * bench::baseSize(shape);
        const Blocking b = blockingOf(shape, size);
        std::printf("window thread, %-32s size %6d: longest block %6.1f ms over %.3f s, %d rows\n",
                    bench::shapeName(shape), size, b.longestMs, b.totalSeconds, b.rows);
    }
    return 0;
}
