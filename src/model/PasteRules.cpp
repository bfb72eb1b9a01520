/*
 * Copies and moves entries and tables within the rules of a document. Each operation runs in the
 * same order: check everything, report a refusal through the prompter, ask about missing reference
 * targets where it may create them, and only then change the document. The check functions return
 * 0 or a message id and change nothing, so they can also be called alone to learn whether an
 * operation would be refused. Copies are built as owned entries and handed to the document, which
 * does the inserting.
 */
#include "model/PasteRules.h"

#include <algorithm>
#include <unordered_set>

#include "model/Entries.h"
#include "model/FieldRules.h"
#include "model/NameRules.h"
#include "model/StandardCategory.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {
namespace {

// An enum variable can hold a number that none of its names has, so the number itself is tested.
bool isKnownType(TableType type) {
    const int t = static_cast<int>(type);
    return t >= 0 && t <= 3;
}

// The answer is dropped, since OK is the only button.
void tell(TableDocument& doc, int stringId) {
    doc.prompter().ask(makePrompt(stringId, Buttons::Ok, PromptOwner::MainWindow));
}

// The names that must follow the blueprint or profile rules.
int checkEntryNames(const TableEntry& entry) {
    switch (entry.getKind()) {
    case NodeKind::Item:
    case NodeKind::Encounter:
    case NodeKind::Placeable:
        return isValidName(entry.Name) ? 0 : strings::InvalidBlueprintName;
    case NodeKind::Profile: return isValidProfileName(entry.Name) ? 0 : strings::InvalidProfileName;
    case NodeKind::TableRef:
        if (!isValidName(entry.Name)) return strings::InvalidTableName;
        return isScriptKeyword(entry.Name) ? strings::TableNamedLikeKeyword : 0;
    // The remaining kinds have no name to check here.
    default: return 0;
    }
}

// The distinct reference targets among `entries` that no table has yet, in order.
std::vector<std::string> missingTargets(const TableDocument& doc, const std::vector<const TableEntry*>& entries,
                                        std::string_view exceptName = {}) {
    std::vector<std::string> missing;
    for (const TableEntry* e : entries) {
        if (e->getKind() != NodeKind::TableRef || e->Name == exceptName) continue;
        if (doc.findTable(e->Name, AnyTableType)) continue;
        // References to gems, coins and gems again give gems, coins, so the user is asked once for
        // each name.
        if (std::find(missing.begin(), missing.end(), e->Name) == missing.end()) missing.push_back(e->Name);
    }
    return missing;
}

// Asks, once for each missing target, whether to create it; false at the first No.
bool agreeToCreate(TableDocument& doc, const std::vector<std::string>& missing) {
    // All questions come before the first change, so a No to the second one also discards the Yes
    // to the first.
    for (std::size_t i = 0; i < missing.size(); ++i)
        if (doc.prompter().ask(makePrompt(strings::CreateMissingTable, Buttons::YesNo)) != Answer::Yes) return false;
    return true;
}

// The tables agreed to, added after the references that name them stand in
// their tables, so that they are shown only inside those references.
void createTables(TableDocument& doc, const std::vector<std::string>& names, TableType type) {
    for (const std::string& name : names) doc.addTable(std::make_unique<Table>(type, name));
}

// The source entries stay untouched; each clone is made for `into`, the table that will hold it.
std::vector<std::unique_ptr<TableEntry>> copiesFor(Table& into, const std::vector<const TableEntry*>& entries) {
    std::vector<std::unique_ptr<TableEntry>> copies;
    copies.reserve(entries.size());
    for (const TableEntry* e : entries) copies.push_back(e->clone(&into));
    return copies;
}

// The smallest table number from 100 that no global table has; none when all are taken.
int freeTableNumber(const TableDocument& doc) {
    // The numbers in use are gathered once, so the search below costs one lookup for each
    // candidate.
    std::unordered_set<int> used;
    for (const auto& t : doc.tables())
        if (t->Global) used.insert(t->Number);
    for (int n = fields::TableNumber.range.min; n <= fields::TableNumber.range.max; ++n)
        if (!used.count(n)) return n;
    // No valid number is negative, so pasteTable can tell this result from a real one.
    return -1;
}

}  // namespace

// With gems and gems_2 taken the result is gems_3. An existing suffix is not parsed: a taken
// gems_2 becomes gems_2_2. Tables of every type count, so the new name is unique across types.
std::string nextFreeTableName(const TableDocument& doc, std::string_view name) {
    if (!doc.findTable(name, AnyTableType)) return std::string(name);
    for (unsigned long n = 2;; ++n) {
        std::string candidate = std::string(name) + "_" + std::to_string(n);
        if (!doc.findTable(candidate, AnyTableType)) return candidate;
    }
}

// The first failing test decides the message. The kind comes first, because the name rule depends
// on it, and the document is consulted only for a reference whose name is well formed.
int checkEntryFor(const TableDocument& doc, const Table& into, const TableEntry& entry) {
    if (!allowsEntryKind(into.Type, entry.getKind())) return strings::EntryKindNotOffered;
    if (int names = checkEntryNames(entry)) return names;
    if (entry.getKind() == NodeKind::TableRef) return doc.checkReferenceTarget(nullptr, into, entry.Name);
    return 0;
}

int checkEntriesFor(const TableDocument& doc, const Table& into, const std::vector<const TableEntry*>& entries) {
    for (const TableEntry* e : entries)
        if (int refused = checkEntryFor(doc, into, *e)) return refused;
    return 0;
}

int checkTableFor(const TableDocument& doc, const Table& table, std::string_view name) {
    // Profile tables must be turned away here, because allowsDecisionMode accepts any mode for
    // them.
    if (!isKnownType(table.Type) || table.Type == TableType::Profile) return strings::NothingToPaste;
    if (!isValidName(table.Name) || !isValidName(name)) return strings::InvalidTableName;
    // Both names are tested because a suffix can hide a keyword: while_2 is no keyword, but while
    // is.
    if (isScriptKeyword(table.Name) || isScriptKeyword(name)) return strings::TableNamedLikeKeyword;
    if (!allowsDecisionMode(table.Type, table.Command)) return strings::NothingToPaste;
    for (const auto& e : table.entries) {
        if (!allowsEntryKind(table.Type, e->getKind())) return strings::EntryKindNotOffered;
        if (int names = checkEntryNames(*e)) return names;
        if (e->getKind() != NodeKind::TableRef) continue;
        // Nothing refers to the new table, so only a reference to itself
        // closes a cycle.
        if (e->Name == name) return strings::ReferenceWouldRecurse;
        // A target that does not exist passes, since pasteTable offers to create it with this
        // table's type. One that exists only under another type is refused.
        const Table* target = doc.findTable(e->Name, AnyTableType);
        if (target && !doc.findTable(e->Name, table.Type)) return strings::TableTypeMismatch;
    }
    return 0;
}

bool pasteEntries(TableDocument& doc, Table& into, const std::vector<const TableEntry*>& entries, std::size_t at) {
    if (entries.empty()) return false;
    // One refused entry refuses the whole paste, so a selection is never pasted in part.
    if (int refused = checkEntriesFor(doc, into, entries)) {
        tell(doc, refused);
        return false;
    }
    const std::vector<std::string> missing = missingTargets(doc, entries);
    if (!agreeToCreate(doc, missing)) return false;
    doc.insertEntries(into, copiesFor(into, entries), at);
    createTables(doc, missing, into.Type);
    return true;
}

Table* pasteTable(TableDocument& doc, const Table& source) {
    // The name is settled first because the check for a reference to itself compares against the
    // new name, not the source's.
    const std::string name = nextFreeTableName(doc, source.Name);
    if (int refused = checkTableFor(doc, source, name)) {
        tell(doc, refused);
        return nullptr;
    }
    std::vector<const TableEntry*> entries;
    for (const auto& e : source.entries) entries.push_back(e.get());
    const std::vector<std::string> missing = missingTargets(doc, entries, name);
    if (!agreeToCreate(doc, missing)) return nullptr;

    auto copy = std::make_unique<Table>(source.Type, name);
    copy->Command = source.Command;
    copy->Global = source.Global;
    // The source's number is kept when the document accepts it, else the lowest free one is taken:
    // with 100 and 101 in use, 102.
    if (copy->Global && !findStandardCategory(name)) {
        // A standard category's name turned into name_2 needs a number now.
        copy->Number = doc.checkTableNumber(*copy, source.Number) == 0 ? source.Number : freeTableNumber(doc);
        // With every number taken the paste still goes ahead, but the copy is no longer global.
        if (copy->Number < 0) copy->Global = false;
    }
    // The copy is filled before the document receives it, and before createTables adds the targets
    // its references name.
    for (const TableEntry* e : entries) copy->entries.push_back(e->clone(copy.get()));
    Table& added = doc.addTable(std::move(copy));
    createTables(doc, missing, added.Type);
    return &added;
}

bool moveEntries(TableDocument& doc, const std::vector<TableEntry*>& entries, Table& into, std::size_t at) {
    if (entries.empty()) return false;
    Table* from = entries.front()->table;
    std::vector<const TableEntry*> moved;
    for (TableEntry* e : entries) {
        // The entry's table pointer alone is not enough: the table must also hold the entry, or
        // the move is refused before anything changes.
        if (e->table != from || !from || from->indexOf(*e) < 0) return false;  // one table's entries only
        moved.push_back(e);
    }
    // Within one table nothing is cloned or checked against the rules, because the entries already
    // stand there and only their order changes.
    if (from == &into) return doc.placeEntries(into, moved, at);
    if (int refused = checkEntriesFor(doc, into, moved)) {
        tell(doc, refused);
        return false;
    }
    // The copies stand before the originals go, so that no target loses its
    // last reference on the way.
    doc.insertEntries(into, copiesFor(into, moved), at);
    for (TableEntry* e : entries) doc.deleteEntry(*e, false);
    return true;
}

int checkReferenceTo(const TableDocument& doc, const Table& into, const Table& target) {
    if (into.Type != target.Type || into.Type == TableType::Profile) return strings::TableTypeMismatch;
    if (!isValidName(target.Name)) return strings::InvalidTableName;
    // A reference stores only a name, so looking that name up must lead back to this very table. A
    // table of another document with the same name fails here.
    if (doc.findTable(target.Name, target.Type) != &target) return strings::TableTypeMismatch;
    return doc.checkReferenceTarget(nullptr, into, target.Name);
}

bool addReferenceTo(TableDocument& doc, Table& into, const Table& target, std::size_t at) {
    if (int refused = checkReferenceTo(doc, into, target)) {
        tell(doc, refused);
        return false;
    }
    // No question about a missing target is needed, since the check above has found the target in
    // the document.
    auto reference = std::make_unique<TableRefEntry>(&into);
    reference->Name = target.Name;
    std::vector<std::unique_ptr<TableEntry>> one;
    one.push_back(std::move(reference));
    doc.insertEntries(into, std::move(one), at);
    return true;
}

}  // namespace lootforge
