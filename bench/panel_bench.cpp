// The Drop Odds panel on the offscreen platform, for the global table of a
// document that reaches 1,000 tables of 20 entries: computing the odds and
// filling the chart and the table, as one change of the document makes it
// do, and the list of entries that can never act that lootforge-cli check
// prints (the tree works out the part that spans the document, the tables
// never called, on a worker after each change). Both as ratios against
// loading the document.
// Then, for the largest of the extreme shapes (OddsShapes.h) and for the
// odds document with fifty times its tables, the longest time the window's
// event loop is blocked while the panel computes their odds, first on
// selection and then while a character field and the document keep
// changing.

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
#include "model/ChangeRecorder.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "ui/odds/CharacterFields.h"
#include "ui/odds/DropOddsPanel.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;

namespace {

constexpr int kLargeTables = 50 * bench::kOddsTables;

struct Blocking {
    double selectMs = 0;  // the longest gap between two turns of the event loop, until the first figures
    double editMs = 0;    // the same while the character and the document keep changing
    double totalSeconds = 0;
    int rows = 0;
    bool editsShown = false;  // the last figures count the items the edits added
};

// Selects `top`, the first table at the treasure root, in a window with the
// panel, then, 20 ms apart, changes the level modifier five times and adds
// an item to `top` five times, each as one recorded step as the editor's
// commands do; a 1 ms timer notes every turn of the event loop until the
// last figures are shown.
Blocking blockingOf(TableDocument& doc, Table& top) {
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
        constexpr int kEdits = 10;
        int edits = 0;
        bool editing = false;
        QTimer editor;
        editor.setInterval(20);
        QObject::connect(&editor, &QTimer::timeout, [&] {
            if (++edits % 2 == 1) {
                panel->characterFields().modifierBox()->setValue(edits);
            } else {
                ChangeRecorder step(doc);
                auto item = createEntry(NodeKind::Item, &top);
                item->Name = "bench_added";
                item->DecisionKey = 1;
                doc.insertEntry(top, std::move(item));
                step.finish();
            }
            if (edits == kEdits) editor.stop();
        });
        QElapsedTimer sinceTurn, total;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double ms = static_cast<double>(sinceTurn.nsecsElapsed()) / 1e6;
            double& longest = editing ? out.editMs : out.selectMs;
            longest = std::max(longest, ms);
            sinceTurn.restart();
        });
        QObject::connect(panel, &ui::DropOddsPanel::oddsShown, [&] {
            if (!editing) {
                editing = true;
                editor.start();
            } else if (edits == kEdits && !panel->busy()) {
                loop.quit();
            }
        });
        ticker.start();
        total.start();
        sinceTurn.start();
        tree->setCurrentIndex(model.index(0, 0, root));
        loop.exec();
        out.totalSeconds = static_cast<double>(total.nsecsElapsed()) / 1e9;
        out.rows = panel->oddsTable().model()->rowCount();
        out.editsShown = panel->csv().contains(QStringLiteral("bench_added"));
    }
    doc.setObserver(nullptr);
    return out;
}

void reportBlocking(const char* what, int size, const Blocking& b) {
    std::printf("window thread, %-32s size %6d: longest block %6.1f ms on selection, %6.1f ms while editing; "
                "%.3f s in all, %d rows, edits %s\n",
                what, size, b.selectMs, b.editMs, b.totalSeconds, b.rows, b.editsShown ? "shown" : "NOT SHOWN");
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
    bench::report("check: entries that never act", dead, load);
    doc.setObserver(nullptr);

    for (const bench::OddsShape shape : bench::kOddsShapes) {
        const int size = 10 * bench::baseSize(shape);
        TableDocument shaped;
        Table& top = bench::buildOddsShape(shaped, shape, size);
        reportBlocking(bench::shapeName(shape), size, blockingOf(shaped, top));
    }
    // A document a hundred times the size of a large one: the first copy
    // of its tables is taken a slice at a time, and an edit copies again
    // only the table it changed.
    TableDocument large;
    bench::buildOddsDocument(large, kLargeTables);
    reportBlocking("tables of the odds document", kLargeTables, blockingOf(large, *large.tables().front()));
    return 0;
}
