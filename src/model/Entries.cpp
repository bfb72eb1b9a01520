/*
 * Builds the text each entry shows in the tree, answers tree questions for table references, and
 * copies entries. A reference stores only a name: each call finds the target again through
 * resolveTarget and forwards to it, so a dangling reference falls back to its Name, an empty
 * result or no action. Every clone starts with an entry for the given owner, takes the shared
 * fields through copyCommonTo, then adds its own.
 */
#include "model/Entries.h"

#include <algorithm>
#include <climits>

#include "model/ExportOrder.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {
namespace {

// ", Count = n" or ", Count = a-b" when the amount is more than one.
std::string countSuffix(int count, int range) {
    // Count 1 with Range 0 or 1 adds nothing; past this line, a Range below 2 means that Count is
    // above 1.
    if (count <= 1 && range <= 1) return {};
    std::string text = ", ";
    if (range < 2) {
        text += formatText(loadString(11012).data(), count);  // "Count = %d"
    } else {
        // Range is the number of values, so Count 2 and Range 4 show as 2-5. The sum is taken in
        // long long because two large ints would overflow, then clamped to fit the int that %d
        // expects.
        long long last = static_cast<long long>(count) + range - 1;
        int shown = static_cast<int>(std::clamp<long long>(last, INT_MIN, INT_MAX));
        text += formatText(loadString(11014).data(), count, shown);  // "Count = %d-%d"
    }
    return text;
}

}  // namespace

// None ----------------------------------------------------------------------

std::string NoneEntry::getText(const TableDocument&) const { return Name; }

// Kind alone decides, since this class has no fields of its own to compare.
bool NoneEntry::isSameAction(const TreeNode& other) const {
    return other.getKind() == NodeKind::None;
}

// Gold ----------------------------------------------------------------------

std::string GoldEntry::getText(const TableDocument&) const {
    // String 11013 must take its values in this order: two ints, then a double.
    return Name + ", " +
           formatText(loadString(11013).data(), Count, Die, static_cast<double>(Multiplier));
}

// Item, encounter, placeable ---------------------------------------------------

std::string ItemEntry::getText(const TableDocument&) const { return Name + countSuffix(Count, Range); }

std::string EncounterEntry::getText(const TableDocument&) const {
    return Name + countSuffix(Count, Range);
}

std::string PlaceableEntry::getText(const TableDocument&) const { return Name; }

// Table reference ---------------------------------------------------------------

Table* TableRefEntry::resolveTarget(const TableDocument& doc) const {
    // Without an owning table there is no type to search by.
    if (!table) return nullptr;
    return doc.findTable(Name, table->Type);
}

Table* referencedTable(const TableDocument& doc, const TableEntry& entry) {
    // This check is what makes the static_cast below valid.
    if (entry.getKind() != NodeKind::TableRef) return nullptr;
    return static_cast<const TableRefEntry&>(entry).resolveTarget(doc);
}

std::string TableRefEntry::getText(const TableDocument& doc) const {
    Table* target = resolveTarget(doc);
    // A dangling reference shows its bare Name, without count, modifier or specific setting.
    if (!target) return Name;
    std::string text = target->getLabel(doc) + countSuffix(Count, Range);
    // Only -1, inherit, is left out; a Modifier of 0 is a real setting and is shown.
    if (Modifier != -1) text += ", " + formatText(loadString(11009).data(), Modifier);
    if (Specific != -1) {
        text += ", ";
        // Any value other than -1 and 0 takes string 11008.
        text += loadString(Specific == 0 ? 11007 : 11008);
    }
    return text;
}

bool TableRefEntry::hasChildren(const TableDocument& doc) const {
    Table* target = resolveTarget(doc);
    return target && target->hasChildren(doc);
}

// These are the target's own nodes, not copies, so one node can stand below several references.
std::vector<TreeNode*> TableRefEntry::children(const TableDocument& doc) const {
    Table* target = resolveTarget(doc);
    return target ? target->children(doc) : std::vector<TreeNode*>{};
}

int TableRefEntry::compareChildren(const TableDocument& doc, const TreeNode& a, const TreeNode& b) const {
    Table* target = resolveTarget(doc);
    return target ? target->compareChildren(doc, a, b) : 0;
}

// Runs when all tables are in place and their counts are zero, as restoreTables arranges; a second
// run without that reset would come on top of the first.
void TableRefEntry::afterLoad(TableDocument& doc) { doc.countReference(*this); }

bool TableRefEntry::isSameAction(const TreeNode& other) const {
    if (other.getKind() != NodeKind::TableRef) return false;
    const auto& o = static_cast<const TableRefEntry&>(other);
    // Names are compared as text, without resolving them, so two dangling references can match.
    return Name == o.Name && Count == o.Count && Range == o.Range && Modifier == o.Modifier &&
           Specific == o.Specific;
}

Table* TableRefEntry::tablePropertiesTarget(const TableDocument& doc) const {
    return resolveTarget(doc);
}

// The move happens in the target table itself, not in this entry's owner.
void TableRefEntry::moveChild(TableDocument& doc, TreeNode& child, int direction) {
    if (Table* target = resolveTarget(doc)) target->moveChild(doc, child, direction);
}

void TableRefEntry::renameReferences(const std::string& oldName, const std::string& newName) {
    // Sets Name directly and leaves the reference index alone; the caller has to keep the index in
    // step.
    if (Name == oldName) Name = newName;
}

void TableRefEntry::collectReachable(const TableDocument& doc, ReachableList& list) const {
    if (Table* target = resolveTarget(doc)) target->collectReachable(doc, list);
}

// Profile -------------------------------------------------------------------------

std::string ProfileEntry::getLabel(const TableDocument&) const { return Name; }
std::string ProfileEntry::getText(const TableDocument&) const { return Name; }

// Copies ----------------------------------------------------------------------------

std::unique_ptr<TableEntry> NoneEntry::clone(Table* owner) const {
    auto copy = std::make_unique<NoneEntry>(owner);
    copyCommonTo(*copy);
    return copy;
}

// A field added to the class must be added here too, or copies silently get its default.
std::unique_ptr<TableEntry> GoldEntry::clone(Table* owner) const {
    auto copy = std::make_unique<GoldEntry>(owner);
    copyCommonTo(*copy);
    copy->Die = Die;
    copy->Count = Count;
    copy->Multiplier = Multiplier;
    return copy;
}

std::unique_ptr<TableEntry> ItemEntry::clone(Table* owner) const {
    auto copy = std::make_unique<ItemEntry>(owner);
    copyCommonTo(*copy);
    copy->Count = Count;
    copy->Range = Range;
    return copy;
}

std::unique_ptr<TableEntry> EncounterEntry::clone(Table* owner) const {
    auto copy = std::make_unique<EncounterEntry>(owner);
    copyCommonTo(*copy);
    copy->Count = Count;
    copy->Range = Range;
    return copy;
}

std::unique_ptr<TableEntry> PlaceableEntry::clone(Table* owner) const {
    auto copy = std::make_unique<PlaceableEntry>(owner);
    copyCommonTo(*copy);
    return copy;
}

// The copy is not counted yet; insertEntries does that once it stands in its table. It resolves by
// the type of its new owner, which may lead to another table than the original's.
std::unique_ptr<TableEntry> TableRefEntry::clone(Table* owner) const {
    auto copy = std::make_unique<TableRefEntry>(owner);
    copyCommonTo(*copy);
    copy->Count = Count;
    copy->Range = Range;
    copy->Modifier = Modifier;
    copy->Specific = Specific;
    return copy;
}

std::unique_ptr<TableEntry> ProfileEntry::clone(Table* owner) const {
    auto copy = std::make_unique<ProfileEntry>(owner);
    copyCommonTo(*copy);
    copy->RespawnType = RespawnType;
    copy->RespawnTime = RespawnTime;
    copy->RespawnName = RespawnName;
    copy->DeathOpenSpawn = DeathOpenSpawn;
    copy->DeathOpenSound = DeathOpenSound;
    copy->DeathOpenDamage = DeathOpenDamage;
    // Copied as plain text, so no reference count changes.
    copy->TreasureTable = TreasureTable;
    return copy;
}

}  // namespace lootforge
