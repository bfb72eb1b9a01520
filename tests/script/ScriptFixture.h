#pragma once
// Builds small documents in code for the script tests and writes single
// bodies and entries into a fresh context.

#include <memory>
#include <string>

#include "model/TableDocument.h"
#include "script/ScriptContext.h"

namespace lootforge::test {

class ScriptFixture {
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
        e->Chance = chance;
        auto& added = *e;
        to.entries.push_back(std::move(e));
        return added;
    }

    GoldEntry& gold(Table& to, int chance = 0) { return add<GoldEntry>(to, {}, chance); }
    NoneEntry& none(Table& to, int chance = 0) { return add<NoneEntry>(to, {}, chance); }

    // A reference entry, counted as loading would count it.
    TableRefEntry& ref(Table& from, const std::string& target, int chance = 0) {
        auto& e = add<TableRefEntry>(from, target, chance);
        if (Table* t = e.resolveTarget(doc)) ++t->referenceCount;
        return e;
    }

    std::string body(const Table& t, bool debug = false) const {
        ScriptContext ctx(debug);
        t.writeScript(doc, ctx);
        return ctx.takeText();
    }

    std::string code(const TableEntry& e, bool debug = false) const {
        ScriptContext ctx(debug);
        e.writeScript(doc, ctx);
        return ctx.takeText();
    }

    TableDocument doc;
};

}  // namespace lootforge::test
