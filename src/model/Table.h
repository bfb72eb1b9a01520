#pragma once
// Table: a named table of one of the four types, picking among its entries
// by its decision mode.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/TableEntry.h"
#include "model/TreeNode.h"

namespace lootforge {

class Table : public TreeNode {
public:
    Table() = default;
    explicit Table(lootforge::TableType type, std::string name = {})
        : Name(std::move(name)), Type(type) {}

    // The cycle guard (TableDocument::markReferrers) marks tables here; it has
    // no meaning outside that operation and is never saved.
    int mark = 0;

    // Change Name of a table that is in a document only through
    // TableDocument::renameTable, which keeps the document's name index.
    std::string Name;
    DecisionMode Command = DecisionMode::PickOneOf;
    std::vector<std::unique_ptr<TableEntry>> entries;
    bool Global = false;
    int Number = -1;  // meaningful only for global tables; <= 0 means none
    lootforge::TableType Type = lootforge::TableType::Treasure;
    int referenceCount = 0;  // resolving table references to this table; never saved

    // A number that changes whenever the table's fields or entries may have
    // changed, unique among all tables of the process, so that a copy taken
    // of a table can be known to be current: the same table object with the
    // same revision has the same content. TableDocument::aboutToChange and
    // undo and redo renew it; a new table starts with a fresh one.
    std::uint64_t revision() const { return revision_; }
    void markChanged() const { revision_ = nextRevision(); }
    // The newest revision handed out so far.
    static std::uint64_t latestRevision();

    // Position of an entry in `entries` (by identity), or -1.
    int indexOf(const TableEntry& entry) const;
    // Removes an entry by identity (first match) and hands it back.
    std::unique_ptr<TableEntry> takeEntry(const TableEntry& entry);

    std::string getLabel(const TableDocument& doc) const override;
    ImageKind getImage() const override;
    bool hasChildren(const TableDocument& doc) const override;
    std::vector<TreeNode*> children(const TableDocument& doc) const override;
    int compareChildren(const TableDocument& doc, const TreeNode& a, const TreeNode& b) const override;
    void afterLoad(TableDocument& doc) override;
    void writeScript(const TableDocument& doc, ScriptContext& ctx) const override;
    NodeKind getKind() const override { return NodeKind::Table; }
    const Table* asTable() const override { return this; }
    bool isSameAction(const TreeNode&) const override { return false; }

    bool canEditTableProperties() const override;
    bool canDelete() const override;
    bool canCreateIn() const override { return true; }
    bool canCreateTable() const override;
    bool canMoveChildren() const override { return true; }
    Table* tablePropertiesTarget(const TableDocument& doc) const override;

    bool deleteNode(TableDocument& doc, bool ask) override;
    void moveChild(TableDocument& doc, TreeNode& child, int direction) override;
    void renameReferences(const std::string& oldName, const std::string& newName) override;
    void collectReachable(const TableDocument& doc, ReachableList& list) const override;
    void registerStrings(ItemStringPool& pool) const override;
    void writeXml(std::string& out) const override;
    void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes) override;
    void xmlEndElement(LoadContext& ctx, const char* name) override;

private:
    static std::uint64_t nextRevision();
    // Bookkeeping, not content: it changes with the content, also through
    // a const reference, which is what code about to change a table holds.
    mutable std::uint64_t revision_ = nextRevision();
};

}  // namespace lootforge
