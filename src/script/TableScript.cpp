// The body of a table: the NWScript that decides, when the game runs it,
// which of the table's entries act.

#include <cstddef>
#include <string_view>

#include "model/Table.h"
#include "resources/StringTable.h"
#include "script/ItemStringPool.h"
#include "script/ScriptContext.h"

namespace lootforge {

namespace {

using Entries = std::vector<std::unique_ptr<TableEntry>>;

// Pick One Of: a weighted choice of one entry.
void writePickOneOf(const TableDocument& doc, const Entries& entries, ScriptContext& ctx) {
    if (entries.empty()) return;
    // 64 bits: a loaded file may hold weights whose sum overflows an int.
    long long sum = 0;
    for (const auto& e : entries) sum += e->DecisionKey;
    const auto count = static_cast<long long>(entries.size());

    if (sum == 1) {
        // One entry is certain; no random number is drawn.
        for (const auto& e : entries) {
            if (e->DecisionKey > 0) {
                e->writeScript(doc, ctx);
                break;
            }
        }
        ctx.append("\r\n");
        return;
    }
    if (sum <= 0) return;

    if (sum / count > 3) {
        // Large weights: compare one draw against running totals.
        ctx.put("  g_n = Random (", sum, ");\r\n");
        long long total = 0;
        bool written = false;
        for (const auto& e : entries) {
            if (e->DecisionKey <= 0) continue;
            total += e->DecisionKey;
            if (written) ctx.append("  else\r\n");
            ctx.put("  if (g_n < ", total, ")\r\n  {");
            e->writeScript(doc, ctx);
            ctx.append(" }\r\n");
            written = true;
        }
        return;
    }

    // Small weights: one case label per unit of weight, four to a line.
    ctx.put("  switch (Random (", sum, "))\r\n  {");
    long long label = 0;
    for (const auto& e : entries) {
        if (e->DecisionKey <= 0) continue;
        for (int j = 0; j < e->DecisionKey; ++j) {
            if (j % 4 == 0) ctx.append("\r\n  ");
            ctx.put("case ", label, ": ");
            ++label;
        }
        e->writeScript(doc, ctx);
        ctx.append(" break;");
    }
    ctx.append("\r\n  }\r\n");
}

// Pick Multiple From: every entry by its own percent chance.
void writePickMultiple(const TableDocument& doc, const Entries& entries, ScriptContext& ctx) {
    for (const auto& e : entries) {
        if (e->DecisionKey >= 100) {
            e->writeScript(doc, ctx);
            ctx.append("\r\n");
        } else if (e->DecisionKey > 0) {
            ctx.put("  if (Random (100) < ", e->DecisionKey, ")\r\n  {");
            e->writeScript(doc, ctx);
            ctx.append("  }\r\n");
        }
    }
}

void writePickByLevelRange(const TableDocument& doc, const Entries& entries, ScriptContext& ctx) {
    // The first entry of each range; later ones and other values are never written.
    const TableEntry* firstOfRange[7] = {};
    for (const auto& e : entries) {
        if (e->DecisionKey >= 1 && e->DecisionKey <= 6 && firstOfRange[e->DecisionKey] == nullptr)
            firstOfRange[e->DecisionKey] = e.get();
    }
    ctx.append("  switch (GetLevelRange (GetHitDice (g_oA) + g_nM))\r\n  {\r\n");
    for (int range = 1; range <= 6; ++range) {
        if (firstOfRange[range] == nullptr) continue;
        ctx.put("  case ", range, ": ");
        firstOfRange[range]->writeScript(doc, ctx);
        ctx.append(" break;\r\n");
    }
    ctx.append("  }\r\n");
}

void writePickBySpecific(const TableDocument& doc, const Entries& entries, ScriptContext& ctx) {
    auto firstWithChance = [&](int chance) -> const TableEntry* {
        for (const auto& e : entries)
            if (e->DecisionKey == chance) return e.get();
        return nullptr;
    };
    ctx.append("  if (g_nS == 0)\r\n  {\r\n");
    if (const TableEntry* generic = firstWithChance(0)) generic->writeScript(doc, ctx);
    ctx.append("  }\r\n  else\r\n  {\r\n");
    if (const TableEntry* specific = firstWithChance(1)) specific->writeScript(doc, ctx);
    ctx.append("  }\r\n");
}

// The modes that test one property against an index list. Consecutive
// entries with the same action share one branch whose conditions are joined
// by ||. `before` and `after` surround the list's constant in a condition.
void writeGrouped(const TableDocument& doc, const Entries& entries, ScriptContext& ctx,
                  IndexList list, std::string_view before, std::string_view after) {
    auto valid = [&](const TableEntry& e) { return e.DecisionKey >= 0 && e.DecisionKey <= list.highest; };
    const std::size_t n = entries.size();
    bool firstCondition = true;
    std::size_t i = 0;
    while (true) {
        while (i < n && !valid(*entries[i])) ++i;
        if (i == n) break;
        const TableEntry& head = *entries[i];
        std::size_t next = i;
        bool firstOfGroup = true;
        for (; next < n; ++next) {
            const TableEntry& e = *entries[next];
            if (!valid(e)) continue;  // passed over; neither ends nor joins the group
            if (next != i && !head.isSameAction(e)) break;
            if (!firstOfGroup)
                ctx.append(" ||\r\n      ");
            else if (firstCondition)
                ctx.append("  if (");
            else
                ctx.append("  else\r\n  if (");
            if (e.DecisionKey == 0)
                ctx.append("TRUE");
            else
                ctx.put(before, afterFirstLine(loadString(list.base + e.DecisionKey)), after);
            firstOfGroup = false;
            firstCondition = false;
        }
        ctx.append(")\r\n  {\r\n");
        head.writeScript(doc, ctx);
        ctx.append("  }\r\n");
        i = next;
    }
}

}  // namespace

void Table::writeScript(const TableDocument& doc, ScriptContext& ctx) const {
    ScriptContext::BodyScope scope(ctx, *this);
    if (ctx.debug()) ctx.put("  dbSpeak (\"", Name, "\");\r\n");

    switch (Command) {
    case DecisionMode::PickOneOf:
        writePickOneOf(doc, entries, ctx);
        break;
    case DecisionMode::PickMultipleFrom:
        writePickMultiple(doc, entries, ctx);
        break;
    case DecisionMode::PickByRacialType:
        ctx.append(
            "  g_n = -1;\r\n"
            "  if (GetObjectType (g_oA) == OBJECT_TYPE_CREATURE)\r\n"
            "      g_n = GetRacialType (g_oA);\r\n");
        writeGrouped(doc, entries, ctx, kRaceList, "g_n == ", "");
        break;
    case DecisionMode::PickByLevelRange:
        writePickByLevelRange(doc, entries, ctx);
        break;
    case DecisionMode::PickByRandomClass:
        // A local that hides the global g_n for the rest of the body.
        ctx.append("  int g_n = MyRandomClassToUse (g_oA);\r\n");
        writeGrouped(doc, entries, ctx, kClassList, "g_n == ", "");
        break;
    case DecisionMode::PickBySpecific:
        writePickBySpecific(doc, entries, ctx);
        break;
    case DecisionMode::PickByWeaponFocus:
        writeGrouped(doc, entries, ctx, kWeaponFocusList, "GetHasFeat (", ", g_oA)");
        break;
    case DecisionMode::PickByArmorProficiency:
        writeGrouped(doc, entries, ctx, kArmorProficiencyList, "GetHasFeat (", ", g_oA)");
        break;
    case DecisionMode::PickByClass:
        writeGrouped(doc, entries, ctx, kClassList, "GetLevelByClass (", ", g_oA) > 0");
        break;
    default:
        // No mode, or a value no mode has: the body stays empty.
        break;
    }
}

void Table::registerStrings(ItemStringPool& pool) const {
    for (const auto& e : entries) e->registerStrings(pool);
}

}  // namespace lootforge
