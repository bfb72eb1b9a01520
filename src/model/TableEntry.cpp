/*
 * Builds an entry's label and creates entry objects by kind. getLabel has decisionPrefix turn the
 * owning table's mode and the entry's DecisionKey into words, then joins them to the entry's own
 * getText. The same key therefore reads differently once the table's mode changes, with no change
 * to the entry.
 */
#include "model/TableEntry.h"

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {
namespace {

// The display name of index `value` of an index list: the first line of its
// string. Values outside the list show the list's "Error" text.
std::string indexName(const IndexList& list, int value) {
    // The list's error text has to sit at base - 1, because a value out of range becomes -1: with
    // highest 5, a value of 9 loads string base - 1.
    if (value < -1 || value > list.highest) value = -1;
    return std::string(firstLine(loadString(list.base + value)));
}

std::string formatId(int id, int value) { return formatText(loadString(id).data(), value); }

std::string formatId(int id, const std::string& text) {
    return formatText(loadString(id).data(), text.c_str());
}

// The prefix that the owning table's decision mode puts before an entry's text.
std::string decisionPrefix(DecisionMode mode, int chance) {
    switch (mode) {
    case DecisionMode::PickOneOf: return formatId(11005, chance);
    case DecisionMode::PickMultipleFrom: return formatId(11030, chance);
    case DecisionMode::PickByRacialType: return formatId(11010, indexName(kRaceList, chance));
    case DecisionMode::PickByLevelRange: return formatId(11006, chance);
    case DecisionMode::PickByRandomClass:
    case DecisionMode::PickByClass: return formatId(11011, indexName(kClassList, chance));
    // The key is a flag here: 0 takes string 11007, any other value 11008.
    case DecisionMode::PickBySpecific: return std::string(loadString(chance == 0 ? 11007 : 11008));
    case DecisionMode::PickByWeaponFocus: return formatId(11022, indexName(kWeaponFocusList, chance));
    case DecisionMode::PickByArmorProficiency:
        return formatId(11024, indexName(kArmorProficiencyList, chance));
    case DecisionMode::None: break;
    }
    return {};
}

}  // namespace

std::string TableEntry::getLabel(const TableDocument& doc) const {
    std::string prefix = table ? decisionPrefix(table->Command, DecisionKey) : std::string();
    // Without a table or a decision mode the prefix is empty, and the separator must go with it.
    if (prefix.empty()) return getText(doc);
    return prefix + " - " + getText(doc);
}

// The entry may be destroyed when the call returns, so no member is read after it.
bool TableEntry::deleteNode(TableDocument& doc, bool ask) { return doc.deleteEntry(*this, ask); }

std::unique_ptr<TableEntry> createEntry(NodeKind kind, Table* owner) {
    switch (kind) {
    case NodeKind::Gold: return std::make_unique<GoldEntry>(owner);
    case NodeKind::Item: return std::make_unique<ItemEntry>(owner);
    case NodeKind::None: return std::make_unique<NoneEntry>(owner);
    case NodeKind::TableRef: return std::make_unique<TableRefEntry>(owner);
    case NodeKind::Encounter: return std::make_unique<EncounterEntry>(owner);
    case NodeKind::Placeable: return std::make_unique<PlaceableEntry>(owner);
    case NodeKind::Profile: return std::make_unique<ProfileEntry>(owner);
    // Named instead of left to a default, so that a compiler can warn about a new kind not handled
    // here.
    case NodeKind::Table:
    case NodeKind::Category: break;
    }
    return nullptr;
}

}  // namespace lootforge
