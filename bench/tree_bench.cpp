// The editor's table tree over large documents: expanding a root of 2,000
// and 20,000 tables in a real QTreeView, and adding tables under an expanded
// root, each as a ratio against a QStandardItemModel holding the same labels
// in the same view, and the growth from 2,000 to 20,000 tables.

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <vector>
#include <string>

#include "BenchSupport.h"
#include "model/Entries.h"
#include "model/TableDocument.h"
#include "ui/TableTreeModel.h"

using namespace lootforge;

namespace {

constexpr int kAdded = 200;

std::string tableName(int i) { return "table_" + std::to_string(i * 7919 % 1000003); }

void fill(TableDocument& doc, int tables) {
    doc.newDocument(true);
    for (int i = 0; i < tables; ++i) {
        Table& t = doc.addTable(std::make_unique<Table>(TableType::Treasure, tableName(i)));
        auto item = std::make_unique<ItemEntry>(&t);
        item->Name = "nw_it_gem001";
        t.entries.push_back(std::move(item));
    }
}

struct Timings {
    double baselineExpand, expand, baselineAdd, add;
};

Timings measure(int tables) {
    Timings t{};
    const int repeats = tables >= 20000 ? 3 : 10;

    // Baseline: the same labels in a plain standard model, then rows appended.
    t.baselineExpand = bench::bestOf(repeats, [&] {
        QStandardItemModel model;
        auto* root = new QStandardItem(QStringLiteral("Treasure Tables"));
        model.appendRow(root);
        QTreeView view;
        view.setUniformRowHeights(true);
        view.setModel(&model);
        view.resize(600, 800);
        for (int i = 0; i < tables; ++i)
            root->appendRow(new QStandardItem(QString::fromStdString(tableName(i) + " - Pick One Of")));
        view.expand(model.index(0, 0));
        view.grab();
    });
    t.baselineAdd = bench::bestOf(repeats, [&] {
        QStandardItemModel model;
        auto* root = new QStandardItem(QStringLiteral("Treasure Tables"));
        model.appendRow(root);
        for (int i = 0; i < tables; ++i) root->appendRow(new QStandardItem(QString::number(i)));
        QTreeView view;
        view.setModel(&model);
        view.expand(model.index(0, 0));
        for (int i = 0; i < kAdded; ++i) root->insertRow(i * 37 % tables, new QStandardItem(QString::number(i)));
    });

    TableDocument doc;
    fill(doc, tables);
    t.expand = bench::bestOf(repeats, [&] {
        ui::TableTreeModel model(doc);
        QTreeView view;
        view.setUniformRowHeights(true);
        view.setModel(&model);
        view.resize(600, 800);
        view.expand(model.rootIndex(TableType::Treasure));
        view.grab();
    });
    // Each round adds to a fresh document whose root has been expanded.
    std::vector<std::unique_ptr<TableDocument>> docs;
    std::vector<std::unique_ptr<ui::TableTreeModel>> models;
    for (int r = 0; r < repeats; ++r) {
        docs.push_back(std::make_unique<TableDocument>());
        fill(*docs.back(), tables);
        models.push_back(std::make_unique<ui::TableTreeModel>(*docs.back()));
        docs.back()->setObserver(models.back().get());
        models.back()->fetchMore(models.back()->rootIndex(TableType::Treasure));
    }
    std::size_t round = 0;
    t.add = bench::bestOf(repeats, [&] {
        TableDocument& d = *docs[round++];
        for (int i = 0; i < kAdded; ++i)
            d.addTable(std::make_unique<Table>(TableType::Treasure, "added_" + std::to_string(i)));
    });
    for (auto& d : docs) d->setObserver(nullptr);

    std::printf("\n%d tables under one root\n", tables);
    bench::report("expand and paint, standard model (baseline)", t.baselineExpand, t.baselineExpand);
    bench::report("expand and paint, table tree", t.expand, t.baselineExpand);
    bench::report("add 200 tables, standard model (baseline)", t.baselineAdd, t.baselineAdd);
    bench::report("add 200 tables, table tree", t.add, t.baselineAdd);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Timings small = measure(2000);
    const Timings large = measure(20000);
    std::printf("\ngrowth from 2,000 to 20,000 tables (target <= 11x)\n");
    std::printf("  expand: standard model %.2fx, table tree %.2fx\n", large.baselineExpand / small.baselineExpand,
                large.expand / small.expand);
    std::printf("  add 200: standard model %.2fx, table tree %.2fx\n", large.baselineAdd / small.baselineAdd,
                large.add / small.add);
    return 0;
}
