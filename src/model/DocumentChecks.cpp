// The checks that a dialog runs on its fields before it applies anything,
// each answering the message it would show. The operations that apply a
// change run the same checks, so that nothing the dialogs refuse can be
// applied another way.

#include <unordered_set>
#include <vector>

#include "model/FieldRules.h"
#include "model/NameRules.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {

int TableDocument::checkTableName(const Table* table, TableType /*type*/, std::string_view name) const {
    if (!isValidName(name)) return strings::InvalidTableName;
    if (table && name == table->Name) return 0;  // keeping its own name
    // Names are unique across all four types, so the type of the table does
    // not narrow the search.
    if (findTable(name, AnyTableType)) return strings::TableNameExists;
    return 0;
}

int TableDocument::checkTableNumber(const Table& table, int number) const {
    if (!fields::TableNumber.allows(number)) return fields::TableNumber.messageId;
    for (const auto& t : tables_)
        if (t.get() != &table && t->Global && t->Number == number) return strings::TableNumberInUse;
    return 0;
}

int TableDocument::checkReferenceTarget(const TableRefEntry* entry, const Table& owner,
                                        std::string_view target) const {
    if (!isValidName(target)) return strings::InvalidTableName;
    Table* sameType = findTable(target, owner.Type);
    if (sameType && reaches(*sameType, owner)) return strings::ReferenceWouldRecurse;
    if (entry && target == entry->Name) return 0;  // unchanged: nothing to assign
    if (!sameType && findTable(target, AnyTableType)) return strings::TableTypeMismatch;
    return 0;
}

bool TableDocument::reaches(const Table& from, const Table& to) const {
    std::unordered_set<const Table*> seen{&from};
    std::vector<const Table*> pending{&from};
    while (!pending.empty()) {
        const Table* t = pending.back();
        pending.pop_back();
        if (t == &to) return true;
        for (const auto& e : t->entries) {
            const Table* next = referencedTable(*this, *e);
            if (next && seen.insert(next).second) pending.push_back(next);
        }
    }
    return false;
}

}  // namespace lootforge
