#pragma once
// Builds small documents in code for the tests: tables, entries, and
// references counted as loading counts them.

#include <memory>
#include <string>
#include <vector>

#include "model/TableDocument.h"

namespace lootforge::test {

class DocumentBuilder {
public:
    Table& table(const std::string& name, TableType type = TableType::Treasure, bool global = false,
                 int number = -1) {
        auto t = std::make_unique<Table>(type, name);
        t->Global = global;
        t->Number = number;
        return doc.addTable(std::move(t));
    }

    template <class Entry>
    Entry& add(Table& to, const std::string& name = {}, int chance = 0) {
        auto e = std::make_unique<Entry>(&to);
        if (!name.empty()) e->Name = name;
        e->DecisionKey = chance;
        auto& added = *e;
        to.entries.push_back(std::move(e));
        return added;
    }

    // A reference entry appended to `from`, counted as loading would count it.
    TableRefEntry& ref(Table& from, const std::string& target, int chance = 0) {
        auto& e = add<TableRefEntry>(from, target, chance);
        doc.countReference(e);
        return e;
    }

    // The names of the document's tables, in document order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& t : doc.tables()) out.push_back(t->Name);
        return out;
    }

    TableDocument doc;
};

}  // namespace lootforge::test
