#pragma once
// Builds small documents in code for the model tests, and records what the
// document tells its observer.

#include <memory>
#include <string>
#include <vector>

#include "ScriptedPrompter.h"
#include "model/DocumentObserver.h"
#include "model/TableDocument.h"

namespace lootforge::test {

class RecordingObserver : public DocumentObserver {
public:
    std::vector<std::string> events;

    void documentReset() override { events.push_back("reset"); }
    void tableAdded(Table& t) override { events.push_back("added " + t.Name); }
    void tableShownAtRoot(Table& t) override { events.push_back("root+ " + t.Name); }
    void tableRemovedFromRoot(Table& t) override { events.push_back("root- " + t.Name); }
    void tableItemsRemoved(Table& t) override { events.push_back("items- " + t.Name); }
    void tableDeleted(Table& t) override { events.push_back("deleted " + t.Name); }
    void entryInserted(Table& t, std::size_t i) override {
        events.push_back("entry+ " + t.Name + " " + std::to_string(i));
    }
    void entryDeleted(TableEntry& e) override { events.push_back("entry- " + e.Name); }
    void entriesReordered(Table& t) override { events.push_back("reorder " + t.Name); }
    void referenceRetargeted(TableRefEntry& e) override { events.push_back("retarget " + e.Name); }
};

class ModelFixture {
public:
    ModelFixture() {
        doc.setPrompter(&prompter);
        doc.setObserver(&observer);
    }

    Table& table(const std::string& name, TableType type = TableType::Treasure, bool global = false) {
        auto t = std::make_unique<Table>(type, name);
        t->Global = global;
        return doc.addTable(std::move(t));
    }

    // Appends a reference entry to `from` and counts it, as loading would.
    TableRefEntry& ref(Table& from, const std::string& target, int chance = 0) {
        auto e = std::make_unique<TableRefEntry>(&from);
        e->Name = target;
        e->Chance = chance;
        auto& added = *e;
        from.entries.push_back(std::move(e));
        if (Table* t = added.resolveTarget(doc)) ++t->referenceCount;
        return added;
    }

    template <class Entry>
    Entry& add(Table& to, const std::string& name = {}, int chance = 0) {
        auto e = std::make_unique<Entry>(&to);
        if (!name.empty()) e->Name = name;
        e->Chance = chance;
        auto& added = *e;
        to.entries.push_back(std::move(e));
        return added;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& t : doc.tables()) out.push_back(t->Name);
        return out;
    }

    ScriptedPrompter prompter;
    RecordingObserver observer;
    TableDocument doc;
};

}  // namespace lootforge::test
