#pragma once
// Builds small documents in code for the script tests and writes single
// bodies and entries into a fresh context.

#include <memory>
#include <string>

#include "DocumentBuilder.h"
#include "model/TableDocument.h"
#include "script/ItemStringPool.h"
#include "script/ScriptContext.h"

namespace lootforge::test {

class ScriptFixture : public DocumentBuilder {
public:
    GoldEntry& gold(Table& to, int chance = 0) { return add<GoldEntry>(to, {}, chance); }
    NoneEntry& none(Table& to, int chance = 0) { return add<NoneEntry>(to, {}, chance); }

    std::string body(const Table& t, bool debug = false) const {
        ScriptContext ctx(debug, &pool);
        t.writeScript(doc, ctx);
        return ctx.takeText();
    }

    std::string code(const TableEntry& e, bool debug = false) const {
        ScriptContext ctx(debug, &pool);
        e.writeScript(doc, ctx);
        return ctx.takeText();
    }

    // The item name pool that body() and code() write with.
    ItemStringPool pool;
};

}  // namespace lootforge::test
