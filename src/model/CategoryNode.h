#pragma once
// CategoryNode: one of the four roots of the tree, showing the tables of one
// type that are global or unreferenced, sorted by name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/TreeNode.h"

namespace lootforge {

class CategoryNode : public TreeNode {
public:
    // A root of `doc`, which owns it.
    CategoryNode(const TableDocument& doc, TableType type) : shownType(type), doc_(doc) {}

    const TableType shownType;

    // The tables shown under this root, row by row: the global or
    // unreferenced tables of its type, by name (byte-wise, case-sensitive;
    // equal names in document order). The rows are read from the document on
    // the first question after a change and kept until the next one, so that
    // a tree can ask row by row.
    std::size_t rowCount() const;
    // The table in `row`; none beyond the last row.
    Table* tableAt(std::size_t row) const;
    // The row of `table`, found by its name; none when it is not shown here.
    std::optional<std::size_t> rowOf(const Table& table) const;

    // The rows may have changed: a table was added, deleted or renamed, or
    // its Global flag or reference count changed, or the document was
    // loaded. The document calls this on each such change of its own; code
    // that sets those fields directly calls it too.
    void invalidateRows() const { rowsValid_ = false; }

    std::string getLabel(const TableDocument& doc) const override;
    ImageKind getImage() const override;
    bool hasChildren(const TableDocument& doc) const override;
    std::vector<TreeNode*> children(const TableDocument& doc) const override;
    int compareChildren(const TableDocument& doc, const TreeNode& a, const TreeNode& b) const override;
    NodeKind getKind() const override { return NodeKind::Category; }
    bool isSameAction(const TreeNode&) const override { return false; }
    bool canCreateTable() const override { return shownType != TableType::Profile; }

    // A row: its table, and the first bytes of the table's name to sort by.
    struct Row {
        std::uint64_t high = 0, low = 0;
        Table* table = nullptr;
    };

private:
    const std::vector<Row>& rows() const;

    const TableDocument& doc_;
    mutable std::vector<Row> rows_;
    mutable bool rowsValid_ = false;
};

}  // namespace lootforge
