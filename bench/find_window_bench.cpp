// Find in the editor's table tree on Qt's offscreen platform, over a document
// of 10,000 tables of 20 entries each: what a keystroke in the find bar costs
// from the text to the painted tree (search, selection, expanding the way to
// the match, scrolling, painting), and Find Next. The baselines, measured in
// the same run, are loading the same document from its bytes and painting
// the same view once more, as the finding left it.

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DocumentGenerator.h"
#include "model/TableDocument.h"
#include "ui/window/Commands.h"
#include "ui/find/FindBar.h"
#include "ui/find/ReferencesPanel.h"
#include "ui/find/SearchCommands.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;


int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TableDocument doc;
    bench::generateDocument(doc, 100000);
    bench::appendBlueprintEntries(doc, 10);
    const std::string bytes = doc.toXml();
    const double load = bench::bestOnFreshDocuments(3, [&](TableDocument& d) { d.loadDocumentFrom(bytes, "bench.xml"); });

    ui::TableTreeModel model(doc);
    doc.setObserver(&model);
    ui::TableTree tree;
    tree.setModel(&model);
    tree.resize(600, 800);
    tree.show();
    ui::FindBar bar;
    ui::ReferencesPanel panel(doc);
    ui::SearchCommands search(doc, model, tree, bar, panel);
    tree.setCurrentIndex(model.rootIndex(TableType::Treasure));

    const double open = bench::timeOf([&] { search.run(ui::command::Find); });
    const std::string word = "nw_it_gem42";
    // One keystroke: the text changes, the coalesced search runs, the tree paints.
    auto type = [&](const std::string& text) {
        return bench::timeOf([&] {
            bar.edit().setText(QString::fromStdString(text));
            QCoreApplication::processEvents();
            tree.grab();
        });
    };
    std::vector<double> cold;
    for (std::size_t n = 1; n <= word.size(); ++n) cold.push_back(type(word.substr(0, n)));
    // Again, with every item on the way already made.
    std::vector<double> warm(word.size(), 1e9);
    for (int round = 0; round < 3; ++round) {
        bar.edit().clear();
        QCoreApplication::processEvents();
        tree.setCurrentIndex(model.rootIndex(TableType::Treasure));
        for (std::size_t n = 1; n <= word.size(); ++n) warm[n - 1] = std::min(warm[n - 1], type(word.substr(0, n)));
    }
    bar.edit().setText(QStringLiteral("gem4"));
    QCoreApplication::processEvents();
    const int steps = 200;
    const double next = bench::timeOf([&] {
        for (int i = 0; i < steps; ++i) {
            search.run(ui::command::FindNext);
            tree.grab();
        }
    }) / steps;
    // The same view, as the finding left it, painted once more.
    const double paint = bench::bestOf(5, [&] { tree.grab(); });
    doc.setObserver(nullptr);

    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / static_cast<double>(v.size());
    };
    auto most = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("%-52s %10s  %8s  %8s\n", "", "time", "vs load", "vs paint");
    auto line = [&](const char* what, double s) {
        std::printf("%-52s %8.4f s  %7.3fx  %7.2fx\n", what, s, s / load, s / paint);
    };
    line("load the document (baseline)", load);
    line("paint the tree (baseline)", paint);
    line("open the find bar (reads every label)", open);
    line("keystroke, first time: first letter", cold.front());
    line("keystroke, first time: mean of the word", mean(cold));
    line("keystroke, first time: slowest", most(cold));
    line("keystroke, items made: mean of the word", mean(warm));
    line("keystroke, items made: slowest", most(warm));
    line("Find Next, with painting", next);
    return 0;
}
