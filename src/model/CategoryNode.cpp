#include "model/CategoryNode.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {

std::string CategoryNode::getLabel(const TableDocument&) const {
    switch (shownType) {
    case TableType::Treasure: return std::string(loadString(11003));
    case TableType::Encounter: return std::string(loadString(11004));
    case TableType::Placeable: return std::string(loadString(11039));
    case TableType::Profile: return std::string(loadString(11041));
    }
    return {};
}

ImageKind CategoryNode::getImage() const {
    switch (shownType) {
    case TableType::Treasure: return ImageKind::Item;
    case TableType::Encounter: return ImageKind::Encounter;
    case TableType::Placeable: return ImageKind::Placeable;
    case TableType::Profile: return ImageKind::Profile;
    }
    return ImageKind::Encounter;
}

namespace {

// The first 16 bytes of a name as two numbers that compare as the bytes do,
// as unsigned values, a shorter name padded with zero bytes. Sorting and
// searching compare these numbers, held in the rows side by side, and visit
// the tables, which lie all over memory, only for names that agree in all 16.
CategoryNode::Row rowOfTable(Table* t) {
    CategoryNode::Row row;
    row.table = t;
    const std::string& name = t->Name;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint64_t byte = i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
        (i < 8 ? row.high : row.low) |= byte << (8 * (7 - i % 8));
    }
    return row;
}

// Byte-wise, case-sensitive: std::string compares its characters as unsigned.
bool rowBefore(const CategoryNode::Row& a, const CategoryNode::Row& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return a.table->Name < b.table->Name;
}

}  // namespace

const std::vector<CategoryNode::Row>& CategoryNode::rows() const {
    if (rowsValid_) return rows_;
    rows_.clear();
    for (const auto& t : doc_.tables())
        if (t->Type == shownType && TableDocument::isShownAtRoot(*t)) rows_.push_back(rowOfTable(t.get()));
    std::stable_sort(rows_.begin(), rows_.end(), rowBefore);
    rowsValid_ = true;
    return rows_;
}

std::size_t CategoryNode::rowCount() const { return rows().size(); }

Table* CategoryNode::tableAt(std::size_t row) const {
    const auto& shown = rows();
    return row < shown.size() ? shown[row].table : nullptr;
}

std::optional<std::size_t> CategoryNode::rowOf(const Table& table) const {
    const auto& shown = rows();
    const Row probe = rowOfTable(const_cast<Table*>(&table));  // only read
    auto [first, last] = std::equal_range(shown.begin(), shown.end(), probe, rowBefore);
    for (auto it = first; it != last; ++it)
        if (it->table == &table) return static_cast<std::size_t>(it - shown.begin());
    return std::nullopt;
}

bool CategoryNode::hasChildren(const TableDocument&) const { return rowCount() != 0; }

int CategoryNode::compareChildren(const TableDocument&, const TreeNode& a, const TreeNode& b) const {
    const Table* ta = a.asTable();
    const Table* tb = b.asTable();
    if (!ta || !tb) return 0;
    int order = ta->Name.compare(tb->Name);  // byte-wise, case-sensitive
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::vector<TreeNode*> CategoryNode::children(const TableDocument&) const {
    const auto& shown = rows();
    std::vector<TreeNode*> nodes;
    nodes.reserve(shown.size());
    for (const Row& row : shown) nodes.push_back(row.table);
    return nodes;
}

}  // namespace lootforge
