#pragma once
// TreeNode: the common base of everything the table tree shows. Its virtual
// operations are the interface between the model, the tree, the document
// file and the script export.

#include <string>
#include <vector>

#include "model/Enums.h"

namespace lootforge {

class TableDocument;
class Table;
class TableEntry;
class ItemStringPool;  // script export (script/ItemStringPool.h)
class ScriptContext;   // script export (script/ScriptContext.h)
class LoadContext;     // document loader (document/LoadContext.h)
struct ReachableList;  // export list (model/ExportOrder.h)

class TreeNode {
public:
    virtual ~TreeNode() = default;

    TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // What the tree shows.
    virtual std::string getLabel(const TableDocument& doc) const = 0;
    virtual ImageKind getImage() const = 0;
    virtual bool hasChildren(const TableDocument& doc) const = 0;
    // The nodes shown below this one, in the order the tree shows them.
    virtual std::vector<TreeNode*> children(const TableDocument& doc) const;

    // The order of two children of this node in the tree: below zero when
    // `a` comes first. Tables order their entries by position, roots their
    // tables by name, a reference as its target does.
    virtual int compareChildren(const TableDocument& doc, const TreeNode& a, const TreeNode& b) const;

    // Runs after a document file has been read; counts references.
    virtual void afterLoad(TableDocument& doc);

    // Writes this node's script code (table bodies, entry actions).
    virtual void writeScript(const TableDocument& doc, ScriptContext& ctx) const;

    virtual NodeKind getKind() const = 0;
    // The node as a table or as an entry, or none: a cast cheap enough for
    // every comparison of a sort, where dynamic_cast would cost the most.
    virtual const Table* asTable() const { return nullptr; }
    virtual const TableEntry* asEntry() const { return nullptr; }
    virtual bool isSameAction(const TreeNode& other) const;

    // Command-enabling answers.
    virtual bool canEditProperties() const { return false; }
    virtual bool canEditTableProperties() const { return false; }
    virtual bool canDelete() const { return false; }
    virtual bool canCreateIn() const { return false; }
    virtual bool canCreateTable() const { return true; }
    virtual bool canMoveChildren() const { return false; }

    // The table whose properties the Table Properties command edits: the table
    // itself, or a reference's target; none when there is none.
    virtual Table* tablePropertiesTarget(const TableDocument& doc) const;

    // Deletes the node from the document (asking when `ask` is set); false
    // when refused or cancelled. The node is destroyed on success.
    virtual bool deleteNode(TableDocument& doc, bool ask);

    // Moves a child entry one place up (-1) or down (+1).
    virtual void moveChild(TableDocument& doc, TreeNode& child, int direction);

    // Every table reference named oldName takes newName.
    virtual void renameReferences(const std::string& oldName, const std::string& newName);

    // Export: the tables reachable from here, and the item name pool.
    virtual void collectReachable(const TableDocument& doc, ReachableList& list) const;
    virtual void registerStrings(ItemStringPool& pool) const;

    // Document file: appends this node's element, and reads its element.
    virtual void writeXml(std::string& out) const;
    virtual void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes);
    virtual void xmlEndElement(LoadContext& ctx, const char* name);
};

}  // namespace lootforge
