#pragma once
// CategoryNode: one of the four roots of the tree, showing the tables of one
// type that are global or unreferenced, sorted by name.

#include "model/TreeNode.h"

namespace lootforge {

class CategoryNode : public TreeNode {
public:
    explicit CategoryNode(TableType type) : shownType(type) {}

    const TableType shownType;

    std::string getLabel(const TableDocument& doc) const override;
    ImageKind getImage() const override;
    bool hasChildren(const TableDocument& doc) const override;
    std::vector<TreeNode*> children(const TableDocument& doc) const override;
    int compareChildren(const TableDocument& doc, const TreeNode& a, const TreeNode& b) const override;
    NodeKind getKind() const override { return NodeKind::Category; }
    bool isSameAction(const TreeNode&) const override { return false; }
    bool canCreateTable() const override { return shownType != TableType::Profile; }
};

}  // namespace lootforge
