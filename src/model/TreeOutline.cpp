#include "model/TreeOutline.h"

#include <algorithm>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge {

TreeOutline::TreeOutline(const TableDocument& doc) {
    // Depth first with a stack of its own: reference chains may be thousands
    // of tables deep. A row is made when it is taken from the stack, so that
    // "the first reference the reading meets" is the first in tree order.
    struct Pending {
        const TreeNode* node;
        std::size_t parent;
    };
    std::vector<Pending> stack;
    auto pushEntries = [&stack](const Table& table, std::size_t parent) {
        for (auto it = table.entries.rbegin(); it != table.entries.rend(); ++it) stack.push_back({it->get(), parent});
    };
    const auto& roots = doc.categoryRoots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (*it) stack.push_back({it->get(), kNoParent});
    std::size_t most = roots.size();
    for (const auto& table : doc.tables()) most += 1 + table->entries.size();
    rows_.reserve(most);

    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        const std::size_t row = rows_.size();
        rows_.push_back({at.node, at.parent});
        switch (at.node->getKind()) {
        case NodeKind::Category: {
            const std::vector<TreeNode*> tables = at.node->children(doc);
            for (auto it = tables.rbegin(); it != tables.rend(); ++it) stack.push_back({*it, row});
            break;
        }
        case NodeKind::Table: pushEntries(static_cast<const Table&>(*at.node), row); break;
        case NodeKind::TableRef: {
            const Table* target = static_cast<const TableRefEntry*>(at.node)->resolveTarget(doc);
            // A table shown under its root is read there, not inside references.
            if (target && !TableDocument::isShownAtRoot(*target) && readInReference_.emplace(target, row).second)
                pushEntries(*target, row);
            break;
        }
        default: break;
        }
    }
}

std::vector<const TreeNode*> TreeOutline::pathTo(std::size_t row) const {
    std::vector<const TreeNode*> path;
    for (std::size_t at = row; at != kNoParent; at = rows_[at].parent) path.push_back(rows_[at].node);
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<std::size_t> TreeOutline::rowOf(const TreeNode& node) const {
    if (auto it = readInReference_.find(&node); it != readInReference_.end()) return it->second;
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].node == &node) return row;
    return std::nullopt;
}

}  // namespace lootforge
