// The action code of the entries, and the profile blocks of ProfileExecute.
// Item, gold and table-reference code starts with a blank and ends without a
// line end, so that it can follow a case label or a "{" on the same line;
// spawn code is a line of its own.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/Entries.h"
#include "model/Table.h"
#include "resources/AsciiText.h"
#include "script/ItemStringPool.h"
#include "script/ScriptContext.h"

namespace lootforge {

namespace {

// The stack-size arguments of an item call and how many there are.
struct StackPart {
    int argumentCount;
    int count;
    int range;
};

StackPart stackPart(int count, int range) {
    if (range >= 2) return {2, count, range};
    if (count > 1) return {1, count, 0};
    return {0, 0, 0};
}

void writeSpawn(ScriptContext& ctx, const std::string& blueprint, std::string_view objectType) {
    if (blueprint.empty()) return;
    ctx.put("  CreateDelayProfileSpawn (g_fDelay, \"", blueprint, "\", ", objectType,
            ", g_loc, g_nSingleShot, g_sProfile);\r\n");
}

}  // namespace

void GoldEntry::writeScript(const TableDocument&, ScriptContext& ctx) const {
    ctx.put(" MyCreateGold (", Count, ",", Die, ",");
    ctx.appendFixed2(Multiplier);
    ctx.append(");");
}

void ItemEntry::registerStrings(ItemStringPool& pool) const {
    const ItemNameParts parts = splitItemName(Name);
    if (parts.digits != 0) pool.add(parts.prefix);
}

void ItemEntry::writeScript(const TableDocument&, ScriptContext& ctx) const {
    if (Name.empty()) return;
    const StackPart stack = stackPart(Count, Range);
    // A pooled name is written as its prefix's string global and the number.
    const ItemNameParts parts = splitItemName(Name);
    const int poolIndex = parts.digits != 0 ? ctx.itemPoolIndex(parts.prefix) : -1;
    if (poolIndex >= 0) {
        ctx.put(" MyCreateItemOnObjectA", stack.argumentCount, "_P", parts.digits, " (g_sS", poolIndex, ",",
                parts.number);
    } else {
        ctx.put(" MyCreateItemOnObjectA", stack.argumentCount, "_P0 (\"", Name, "\"");
    }
    if (stack.argumentCount >= 1) ctx.put(",", stack.count);
    if (stack.argumentCount == 2) ctx.put(",", stack.range);
    ctx.append(");");
}

void EncounterEntry::writeScript(const TableDocument&, ScriptContext& ctx) const {
    writeSpawn(ctx, Name, "OBJECT_TYPE_CREATURE");
}

void PlaceableEntry::writeScript(const TableDocument&, ScriptContext& ctx) const {
    writeSpawn(ctx, Name, "OBJECT_TYPE_PLACEABLE");
}

void TableRefEntry::writeScript(const TableDocument& doc, ScriptContext& ctx) const {
    const Table* target = resolveTarget(doc);
    if (target == nullptr) return;
    // A table referenced once has no function of its own; its body goes here.
    const bool inPlace = target->referenceCount <= 1;
    // Only a circle of references (from a hand-edited file) leads back into a
    // body that is being written. Expanding it again would never end, so the
    // reference that closes the circle writes nothing, as a dangling one does.
    if (inPlace && ctx.isBeingWritten(*target)) return;

    const bool enclosed = Modifier >= 0 || Specific >= 0 || inPlace;
    auto writeCall = [&] {
        if (enclosed) ctx.append(" {");
        if (Modifier >= 0) ctx.put(" int nMS = g_nM; g_nM += ", Modifier, ";");
        if (Specific >= 0) ctx.put(" int nSS = g_nS; g_nS = ", Specific, ";");
        if (inPlace) {
            ctx.append("\r\n");
            ctx.writeBodyInPlace(doc, *target);
            ctx.append("\r\n");
        } else {
            ctx.put(" CI_", Name, "();");
        }
        if (Modifier >= 0) ctx.append(" g_nM = nMS;");
        if (Specific >= 0) ctx.append(" g_nS = nSS;");
        if (enclosed) ctx.append(" }");
    };

    if (Range >= 2) {
        ctx.put(" { int n = ", Count, " + Random (", Range, "); int i;");
        ctx.append(" for (i = 0; i < n; i++)");
        writeCall();
        ctx.append(" }");
    } else if (Count > 1) {
        ctx.append(" { int i;");
        ctx.put(" for (i = 0; i < ", Count, "; i++)");
        writeCall();
        ctx.append(" }");
    } else {
        writeCall();
    }
}

bool ProfileEntry::writeProfileBlock(ScriptContext& ctx, bool first) const {
    if (!first) ctx.append("  else\r\n");
    const std::string pattern = lowerAscii(Name);
    if (const std::size_t star = pattern.find('*'); star != std::string::npos) {
        ctx.put("  if (MatchPartialProfileName (sTreasureSet, \"", std::string_view(pattern).substr(0, star),
                "\", \"", std::string_view(pattern).substr(star + 1), "\"))\r\n");
    } else {
        ctx.put("  if (sTreasureSet == \"", pattern, "\")\r\n");
    }
    ctx.append("  {\r\n");
    // ProfileExecute starts from RESPAWN_STYLE_RESPAWN, so a "No Respawn"
    // profile (type 0) sets its style too, or it would respawn after all.
    ctx.put("    nRespawnStyle = ", RespawnType, ";\r\n");
    if (RespawnType != 0) {
        if (!RespawnName.empty()) ctx.put("    sRespawnSetAlias = \"", RespawnName, "\";\r\n");
        if (RespawnTime != 0) ctx.put("    nRespawnTime = ", RespawnTime, ";\r\n");
    }
    if (!DeathOpenSpawn.empty()) ctx.put("    sDeathOpenSpawn = \"", DeathOpenSpawn, "\";\r\n");
    if (!DeathOpenSound.empty()) ctx.put("    sDeathOpenSound = \"", DeathOpenSound, "\";\r\n");
    if (DeathOpenDamage != 0) ctx.put("    nDeathOpenDamage = ", DeathOpenDamage, ";\r\n");
    if (!TreasureTable.empty()) ctx.put("    sTreasureSetAlias = \"", TreasureTable, "\";\r\n");
    ctx.append("  }\r\n");
    return true;
}

}  // namespace lootforge
