#pragma once
// The table tree read from the top, each node once: the roots in order, the
// tables under their root in the root's order, the entries in table order.
// A table shown under its root is read there. A table shown only inside
// references is read inside the first of them that the reading meets and
// never again inside the others, so a shared or deeply nested table costs
// one pass over its entries. The row a node gets here is its own place in
// the tree: where the find bar and Go to Table take the user.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lootforge {

class TableDocument;
class TreeNode;

class TreeOutline {
public:
    explicit TreeOutline(const TableDocument& doc);

    std::size_t size() const { return rows_.size(); }
    const TreeNode& node(std::size_t row) const { return *rows_[row].node; }
    // The nodes from the category root down to the node of `row`.
    std::vector<const TreeNode*> pathTo(std::size_t row) const;
    // The own row of a node. A table shown only inside references has the
    // row of the reference it is read in. None for a node the tree shows
    // nowhere: a table of a reference cycle that no root reaches. One pass
    // over the rows; reading the outline builds no index of all its nodes.
    std::optional<std::size_t> rowOf(const TreeNode& node) const;

private:
    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
    struct Row {
        const TreeNode* node;
        std::size_t parent;
    };
    std::vector<Row> rows_;
    // The tables read inside a reference, each with the row of that reference.
    std::unordered_map<const TreeNode*, std::size_t> readInReference_;
};

}  // namespace lootforge
