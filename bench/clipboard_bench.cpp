// Pasting 10,000 entries into a table that 100 expanded references show in
// a real QTreeView on the offscreen platform (the clipboard's XML read and
// checked, the entries inserted, the view laid out and painted), as a ratio
// against inserting the same entries one by one through the core into the
// same document, tree and view. Target: at most 1.5x.

#include <QApplication>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "document/ClipboardXml.h"
#include "model/Entries.h"
#include "model/PasteRules.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "ui/tree/TableTreeModel.h"

using namespace lootforge;

namespace {

constexpr int kEntries = 10000;
constexpr int kReferences = 100;

// Loot (global) runs Gems 100 times; every reference expanded in a shown view.
struct Scene {
    Scene() {
        doc.newDocument(true);
        Table& loot = doc.addTable(std::make_unique<Table>(TableType::Treasure, "Loot"));
        loot.Global = true;
        gems = &doc.addTable(std::make_unique<Table>(TableType::Treasure, "Gems"));
        auto ruby = std::make_unique<ItemEntry>(gems);
        ruby->Name = "ruby";
        gems->entries.push_back(std::move(ruby));
        for (int i = 0; i < kReferences; ++i) {
            auto ref = std::make_unique<TableRefEntry>(&loot);
            ref->Name = "Gems";
            loot.entries.push_back(std::move(ref));
        }
        doc.finishLoad();
        model = std::make_unique<ui::TableTreeModel>(doc);
        doc.setObserver(model.get());
        view.setUniformRowHeights(true);
        view.setHeaderHidden(true);
        view.resize(600, 800);
        view.setModel(model.get());
        const QModelIndex root = model->rootIndex(TableType::Treasure);
        model->fetchMore(root);
        const QModelIndex owner = model->index(0, 0, root);
        model->fetchMore(owner);
        for (int i = 0; i < kReferences; ++i) model->fetchMore(model->index(i, 0, owner));
        view.expandAll();
        view.grab();
    }
    ~Scene() { doc.setObserver(nullptr); }

    TableDocument doc;
    Table* gems = nullptr;
    std::unique_ptr<ui::TableTreeModel> model;
    QTreeView view;
};

// What the clipboard holds after copying 10,000 items of another table.
std::string copiedEntries() {
    Table source(TableType::Treasure, "source");
    for (int i = 0; i < kEntries; ++i) {
        auto item = std::make_unique<ItemEntry>(&source);
        item->Name = "nw_it_gem" + std::to_string(i);
        item->DecisionKey = 1 + i % 50;
        source.entries.push_back(std::move(item));
    }
    std::vector<const TableEntry*> all;
    for (const auto& e : source.entries) all.push_back(e.get());
    return entriesClipXml(source, all);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string xml = copiedEntries();
    const int repeats = 3;

    double oneByOne = 1e9, pasted = 1e9;
    for (int r = 0; r < repeats; ++r) {
        {
            Scene scene;
            oneByOne = std::min(oneByOne, bench::timeOf([&] {
                for (int i = 0; i < kEntries; ++i) {
                    auto item = std::make_unique<ItemEntry>(scene.gems);
                    item->Name = "nw_it_gem" + std::to_string(i);
                    item->DecisionKey = 1 + i % 50;
                    scene.doc.insertEntry(*scene.gems, std::move(item));
                }
                scene.view.grab();
            }));
        }
        {
            Scene scene;
            pasted = std::min(pasted, bench::timeOf([&] {
                const Clipping clip = readClipping(xml);
                pasteEntries(scene.doc, *scene.gems, clip.entries(), scene.gems->entries.size());
                scene.view.grab();
            }));
        }
    }
    std::printf("%d entries into a table shown under %d expanded references\n", kEntries, kReferences);
    std::printf("%-44s %10.4f s\n", "insert one by one through the core", oneByOne);
    bench::report("paste vs. insert one by one (target <= 1.5x)", pasted, oneByOne);
    return 0;
}
