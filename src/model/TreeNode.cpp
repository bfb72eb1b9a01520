/*
 * Gives every optional node operation a neutral result: an empty list, zero, null, false or no
 * action. Callers can therefore use any node through the base class without asking for its kind,
 * and a derived class overrides only what it supports.
 */
#include "model/TreeNode.h"

namespace lootforge {

// Defaults shared by the nodes that have nothing to do for an operation.

std::vector<TreeNode*> TreeNode::children(const TableDocument&) const { return {}; }
// Zero ranks the two children as equal, so this default sets no order.
int TreeNode::compareChildren(const TableDocument&, const TreeNode&, const TreeNode&) const { return 0; }
void TreeNode::afterLoad(TableDocument&) {}
void TreeNode::writeScript(const TableDocument&, ScriptContext&) const {}
bool TreeNode::isSameAction(const TreeNode&) const { return false; }
Table* TreeNode::tablePropertiesTarget(const TableDocument&) const { return nullptr; }
// False tells the caller that the node still exists.
bool TreeNode::deleteNode(TableDocument&, bool) { return false; }
void TreeNode::moveChild(TableDocument&, TreeNode&, int) {}
void TreeNode::renameReferences(const std::string&, const std::string&) {}
void TreeNode::collectReachable(const TableDocument&, ReachableList&) const {}
void TreeNode::registerStrings(ItemStringPool&) const {}
void TreeNode::writeXml(std::string&) const {}
void TreeNode::xmlStartElement(LoadContext&, const char*, const char**) {}
void TreeNode::xmlEndElement(LoadContext&, const char*) {}

}  // namespace lootforge
