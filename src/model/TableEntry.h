#pragma once
// TableEntry: the abstract base of the entries a table holds.

#include <cstddef>
#include <memory>
#include <string>

#include "model/TreeNode.h"

namespace lootforge {

class Table;

class TableEntry : public TreeNode {
public:
    explicit TableEntry(Table* owner, std::string name = {}) : table(owner), Name(std::move(name)) {}

    Table* const table;  // the owning table; set on creation, never changed
    std::string Name;    // blueprint, target table or profile name; "Gold"/"None" for those kinds
    int DecisionKey = 0;  // weight, percent, list row, level range or flag, by the owning table's mode

    // The entry's own text, without the decision prefix of its label.
    virtual std::string getText(const TableDocument& doc) const = 0;
    // A copy of the entry with all its fields, owned by `owner` (not yet in
    // its entries; a reference copy is not counted).
    virtual std::unique_ptr<TableEntry> clone(Table* owner) const = 0;

    std::string getLabel(const TableDocument& doc) const override;
    bool hasChildren(const TableDocument&) const override { return false; }
    const TableEntry* asEntry() const override { return this; }
    bool canEditProperties() const override { return true; }
    bool canDelete() const override { return true; }
    bool deleteNode(TableDocument& doc, bool ask) override;

protected:
    // Copies the fields every entry has into `copy`.
    void copyCommonTo(TableEntry& copy) const {
        copy.Name = Name;
        copy.DecisionKey = DecisionKey;
    }

private:
    friend class Table;
    // Where Table::indexOf last found this entry; checked before it is trusted.
    mutable std::size_t positionHint_ = 0;
};

// Creates an entry of the given kind with its defaults, owned by `owner`
// (not yet in its entries); nothing for a kind that is not an entry.
std::unique_ptr<TableEntry> createEntry(NodeKind kind, Table* owner);

}  // namespace lootforge
