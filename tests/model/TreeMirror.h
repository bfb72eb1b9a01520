#pragma once
// A stand-in for the table tree that learns of the document only through the
// observer's events: which tables stand under each root, and for every table
// it has shown, its entries with their labels and, for references, the table
// they show. Comparing it with a tree built fresh from the document proves
// that the events tell what happened.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/DocumentObserver.h"
#include "model/TableDocument.h"

namespace lootforge::test {

class TreeMirror : public DocumentObserver {
public:
    explicit TreeMirror(const TableDocument& doc) : doc_(doc) {}

    // Forgets everything and reads the tree from the document's roots, as
    // the tree does when it is built.
    void rebuild();

    // Where the mirror and a tree built fresh from the document differ, and
    // every event that could not be applied as told; empty when they agree.
    std::vector<std::string> differences() const;

    void documentReset() override { rebuild(); }
    void documentLoaded() override { rebuild(); }
    void documentRestored() override { rebuild(); }
    void tableAdded(Table& t) override { showAtRoot(t, "tableAdded"); }
    void tableShownAtRoot(Table& t) override { showAtRoot(t, "tableShownAtRoot"); }
    void tableRemovedFromRoot(Table& t) override { removeFromRoot(t, "tableRemovedFromRoot"); }
    void tableItemsRemoved(Table& t) override { removeFromRoot(t, "tableItemsRemoved"); }
    void tableDeleted(Table& t) override;
    void tableRenamed(Table&) override;
    void entryInserted(Table& t, std::size_t index) override;
    void entryAboutToBeRemoved(Table& t, std::size_t index) override;
    void entryDeleted(TableEntry& e) override;
    void entryMoved(Table& t, std::size_t from, std::size_t to) override;
    void entriesReordered(Table& t) override;
    void referenceRetargeted(TableRefEntry& e) override;
    void labelsChanged() override { refreshLabels(); }

private:
    struct EntryView {
        const TableEntry* entry;
        std::string label;
        const Table* shows;  // the target a reference shows; none otherwise
    };
    struct TableView {
        std::string label;
        std::vector<EntryView> entries;
    };

    bool isLive(const Table* t) const;
    // Reads a table the tree shows for the first time, and the tables its
    // references show.
    void learn(const Table& t);
    EntryView viewOf(const TableEntry& e);
    void showAtRoot(Table& t, const char* event);
    void removeFromRoot(Table& t, const char* event);
    void sortRoots();
    void refreshLabels();
    std::string nameOf(const Table* t) const;

    const TableDocument& doc_;
    std::array<std::vector<const Table*>, 4> roots_;
    std::unordered_map<const Table*, TableView> tables_;
    std::vector<std::string> problems_;
};

}  // namespace lootforge::test
