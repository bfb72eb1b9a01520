/*
 * Tests a loaded document against the editor's rules and returns the problems as lines of text,
 * each naming the table and, where it applies, the entry. A first pass counts names and numbers,
 * so that the second can report duplicates while it checks each table and its entries. Circles of
 * references come next, found over the whole document, and the export's own refusals last. Nothing
 * in the document is changed, and a problem found does not stop the search for more.
 */
#include "cli/DocumentCheck.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "model/FieldRules.h"
#include "model/NameRules.h"
#include "model/StandardCategory.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"
#include "script/ExportRefusals.h"

namespace lootforge {
namespace {

// A document can carry a type value outside the four named ones, so there is a text for that case
// too.
const char* typeName(TableType type) {
    switch (type) {
    case TableType::Treasure: return "Treasure";
    case TableType::Encounter: return "Encounter";
    case TableType::Placeable: return "Placeable";
    case TableType::Profile: return "Profile";
    }
    return "unknown type";
}

std::string where(const Table& t) {
    return formatText("table \"%s\" (%s)", t.Name.c_str(), typeName(t.Type));
}

// Entries are counted from 1 in the messages: index 0 reads "entry 1".
std::string where(const Table& t, std::size_t entryIndex) {
    return where(t) + formatText(", entry %zu", entryIndex + 1);
}

std::string text(int id) { return std::string(loadString(id)); }

// The count is held to the lower limit and the largest amount that count and range allow to the
// upper one, so one entry can get both messages.
void checkAmount(std::vector<std::string>& out, const std::string& at, int count, int range) {
    if (!fields::Minimum.allows(count)) out.push_back(at + ": " + text(fields::Minimum.messageId));
    if (amountMaximum(count, range) > fields::Maximum.range.max)
        out.push_back(at + ": " + text(fields::Maximum.messageId));
}

void checkEntry(std::vector<std::string>& out, const TableDocument& doc, const Table& t,
                std::size_t i) {
    const TableEntry& e = *t.entries[i];
    const std::string at = where(t, i);
    // An entry of the wrong kind is reported and its fields are still checked below.
    if (!allowsEntryKind(t.Type, e.getKind()))
        out.push_back(at + ": an entry of this kind cannot stand in a table of this type");
    // The decision value can only be judged under a mode that the table's type offers. A mode that
    // is not offered is reported once for the table, in findDocumentProblems, instead of again for
    // each entry.
    if (t.Type != TableType::Profile && allowsDecisionMode(t.Type, t.Command)) {
        const FieldRule chance = chanceRule(t.Command);
        if (!chance.allows(e.DecisionKey)) {
            // A rule without a message of its own has the id 0; the line then quotes the refused
            // value.
            if (chance.messageId != 0)
                out.push_back(at + ": " + text(chance.messageId));
            else
                out.push_back(at + formatText(": decision value %d is not in the list", e.DecisionKey));
        }
    }
    switch (e.getKind()) {
    case NodeKind::Gold: {
        const auto& g = static_cast<const GoldEntry&>(e);
        if (!fields::DiceCount.allows(g.Count)) out.push_back(at + ": " + text(fields::DiceCount.messageId));
        if (!fields::Die.allows(g.Die)) out.push_back(at + ": " + text(fields::Die.messageId));
        // Zero is refused along with negative multipliers.
        if (!(g.Multiplier > 0)) out.push_back(at + ": " + text(fields::MultiplierMessage));
        break;
    }
    case NodeKind::Item:
    case NodeKind::Encounter:
    case NodeKind::Placeable:
        // The blueprint name is checked alike for the three kinds, but only items and encounters
        // have an amount to check.
        if (!isValidName(e.Name)) out.push_back(at + ": " + text(strings::InvalidBlueprintName));
        if (e.getKind() == NodeKind::Item) {
            const auto& item = static_cast<const ItemEntry&>(e);
            checkAmount(out, at, item.Count, item.Range);
        } else if (e.getKind() == NodeKind::Encounter) {
            const auto& enc = static_cast<const EncounterEntry&>(e);
            checkAmount(out, at, enc.Count, enc.Range);
        }
        break;
    case NodeKind::TableRef: {
        const auto& r = static_cast<const TableRefEntry&>(e);
        if (!isValidName(r.Name)) out.push_back(at + ": " + text(strings::InvalidTableName));
        else if (!r.resolveTarget(doc)) {
            // The target is looked for only when the name is valid. This second lookup, across all
            // types, merely adds a hint to the message: a table of another type does not satisfy
            // the reference.
            Table* other = doc.findTable(r.Name, AnyTableType);
            out.push_back(at + formatText(": the reference to \"%s\" leads nowhere", r.Name.c_str()) +
                          (other ? " (a table of another type has that name)" : ""));
        }
        checkAmount(out, at, r.Count, r.Range);
        if (!fields::Modifier.contains(r.Modifier))
            out.push_back(at + formatText(": modifier %d is not -1 (inherit) or 0 to 20", r.Modifier));
        if (!fields::Specific.contains(r.Specific))
            out.push_back(at + formatText(": specific %d is not -1, 0 or 1", r.Specific));
        break;
    }
    case NodeKind::Profile: {
        const auto& p = static_cast<const ProfileEntry&>(e);
        if (!isValidProfileName(p.Name)) out.push_back(at + ": " + text(strings::InvalidProfileName));
        if (!fields::RespawnTime.allows(p.RespawnTime))
            out.push_back(at + ": " + text(fields::RespawnTime.messageId));
        if (!fields::DeathOpenDamage.allows(p.DeathOpenDamage))
            out.push_back(at + ": " + text(fields::DeathOpenDamage.messageId));
        // This name and the three below are optional: an empty one passes, and only a filled one
        // must be valid.
        if (!p.RespawnName.empty() && !isValidName(p.RespawnName))
            out.push_back(at + ": " + text(strings::InvalidBlueprintName));
        if (!p.DeathOpenSpawn.empty() && !isValidName(p.DeathOpenSpawn))
            out.push_back(at + ": " + text(strings::InvalidTableName));
        if (!p.DeathOpenSound.empty() && !isValidName(p.DeathOpenSound))
            out.push_back(at + ": " + text(strings::InvalidBlueprintName));
        if (!p.TreasureTable.empty() && !isValidName(p.TreasureTable))
            out.push_back(at + ": " + text(strings::InvalidTableName));
        break;
    }
    default: break;
    }
}

// Tables that lie on a circle of references (strongly connected components
// with more than one table, or a table that references itself). The edges
// run from each table to the tables that reference it, as the document's
// index of references tells; a circle is a circle either way. Iterative, so
// that long chains cannot exhaust the stack.
std::vector<const Table*> tablesInCycles(const TableDocument& doc) {
    // Tarjan's algorithm, with the positions in the document's table list as nodes. If A and B
    // reference each other, A gets index 0 and B index 1; B's edge back to A lowers its low to 0,
    // so B closes no component, and A then takes both off the stack as one.
    const auto& tables = doc.tables();
    std::unordered_map<const Table*, std::size_t> id;
    for (std::size_t i = 0; i < tables.size(); ++i) id[tables[i].get()] = i;
    std::vector<std::vector<std::size_t>> edges(tables.size());
    std::vector<bool> selfLoop(tables.size(), false);
    for (std::size_t i = 0; i < tables.size(); ++i)
        for (const TableRefEntry* r : doc.referencesTo(*tables[i])) {
            // r->table is the table that holds the reference. It must be one of this document's
            // tables, or at() throws.
            edges[i].push_back(id.at(r->table));
            // A table that references itself can form a component of one, which its size alone
            // would not show as a circle.
            if (r->table == tables[i].get()) selfLoop[i] = true;
        }

    const std::size_t none = SIZE_MAX;
    // index is the order of first visit, with none for not yet visited; low is the smallest index
    // found to be reachable within the open part of the search.
    std::vector<std::size_t> index(tables.size(), none), low(tables.size(), 0);
    std::vector<bool> onStack(tables.size(), false);
    std::vector<std::size_t> stack;
    std::vector<bool> inCycle(tables.size(), false);
    std::size_t counter = 0;
    struct Frame {
        std::size_t node, next;
    };
    // Tables need not be connected to each other, so each one still unvisited starts a search of
    // its own.
    for (std::size_t root = 0; root < tables.size(); ++root) {
        if (index[root] != none) continue;
        // Each frame stands for one recursive call: the node and the next of its edges to follow.
        std::vector<Frame> calls{{root, 0}};
        index[root] = low[root] = counter++;
        stack.push_back(root);
        onStack[root] = true;
        while (!calls.empty()) {
            Frame& f = calls.back();
            if (f.next < edges[f.node].size()) {
                std::size_t w = edges[f.node][f.next++];
                if (index[w] == none) {
                    index[w] = low[w] = counter++;
                    stack.push_back(w);
                    onStack[w] = true;
                    // The push may move the frames and leave f dangling, so the edge counter is
                    // advanced before it and f is not used after it.
                    calls.push_back({w, 0});
                } else if (onStack[w]) {
                    // Only nodes still on the stack count. An edge to a finished component cannot
                    // close a circle.
                    low[f.node] = std::min(low[f.node], index[w]);
                }
                continue;
            }
            // The node is copied out because the pop ends the life of the frame f refers to.
            std::size_t v = f.node;
            calls.pop_back();
            // Hands the result up to the caller's frame, as the return from a recursive call
            // would.
            if (!calls.empty()) low[calls.back().node] = std::min(low[calls.back().node], low[v]);
            // When low equals index, v is the first visited node of its component, and the
            // component is everything on the stack from v upwards.
            if (low[v] != index[v]) continue;
            std::vector<std::size_t> component;
            std::size_t w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[w] = false;
                component.push_back(w);
            } while (w != v);
            if (component.size() > 1 || selfLoop[v])
                for (std::size_t c : component) inCycle[c] = true;
        }
    }
    // Collecting by position gives document order, not the order in which the search closed the
    // components.
    std::vector<const Table*> out;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (inCycle[i]) out.push_back(tables[i].get());
    return out;
}

}  // namespace

// An empty result means that no problem was found; runCheck bases its exit code on this list.
std::vector<std::string> findDocumentProblems(const TableDocument& doc) {
    std::vector<std::string> out;
    // Names are counted across all table types, so a treasure table and an encounter table of one
    // name are both reported.
    std::map<std::string, int> nameCount;
    std::map<int, int> numberCount;
    for (const auto& t : doc.tables()) {
        ++nameCount[t->Name];
        // Standard categories and numbers of 0 or less stay out of the count, so they cannot make
        // another table's number look taken.
        if (t->Global && t->Number > 0 && !findStandardCategory(t->Name)) ++numberCount[t->Number];
    }

    for (const auto& tp : doc.tables()) {
        const Table& t = *tp;
        const std::string at = where(t);
        if (toInt(t.Type) < 0 || toInt(t.Type) > 3)
            out.push_back(at + formatText(": table type %d is not one of 0 to 3", toInt(t.Type)));
        if (!isValidName(t.Name)) out.push_back(at + ": " + text(strings::InvalidTableName));
        if (nameCount[t.Name] > 1) out.push_back(at + ": " + text(strings::TableNameExists));
        if (!allowsDecisionMode(t.Type, t.Command))
            out.push_back(at + formatText(": decision mode %d is not offered for this type", toInt(t.Command)));
        if (t.Global) {
            if (findStandardCategory(t.Name)) {
                if (t.Number > 0)
                    out.push_back(at + formatText(": a standard table has no number of its own, yet has %d", t.Number));
            } else if (t.Type != TableType::Profile) {
                // A number outside the allowed range gets only that message; the test for
                // duplicates is for numbers that are allowed.
                if (!fields::TableNumber.allows(t.Number))
                    out.push_back(at + ": " + text(fields::TableNumber.messageId));
                else if (numberCount[t.Number] > 1)
                    out.push_back(at + ": " + text(strings::TableNumberInUse));
            }
        }
        for (std::size_t i = 0; i < t.entries.size(); ++i) checkEntry(out, doc, t, i);
    }
    // Each table on a circle gets its own line, so a circle of three tables gives three.
    for (const Table* t : tablesInCycles(doc))
        out.push_back(where(*t) + ": " + text(strings::ReferenceWouldRecurse));
    // What the export itself refuses (names and numbers the script cannot
    // take), by the export's own checks.
    for (const std::string& refusal : findExportRefusals(doc)) out.push_back("the export refuses " + refusal);
    return out;
}

}  // namespace lootforge
