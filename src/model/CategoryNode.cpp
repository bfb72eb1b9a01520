#include "model/CategoryNode.h"

#include <algorithm>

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

// Byte-wise, case-sensitive: std::string compares its characters as unsigned.
bool nameBefore(const Table* a, const Table* b) { return a->Name < b->Name; }

}  // namespace

const std::vector<Table*>& CategoryNode::rows() const {
    if (rowsValid_) return rows_;
    rows_.clear();
    for (const auto& t : doc_.tables())
        if (t->TableType == shownType && TableDocument::isShownAtRoot(*t)) rows_.push_back(t.get());
    std::stable_sort(rows_.begin(), rows_.end(), nameBefore);
    rowsValid_ = true;
    return rows_;
}

std::size_t CategoryNode::rowCount() const { return rows().size(); }

Table* CategoryNode::tableAt(std::size_t row) const {
    const auto& shown = rows();
    return row < shown.size() ? shown[row] : nullptr;
}

std::optional<std::size_t> CategoryNode::rowOf(const Table& table) const {
    const auto& shown = rows();
    auto [first, last] = std::equal_range(shown.begin(), shown.end(), &table, nameBefore);
    for (auto it = first; it != last; ++it)
        if (*it == &table) return static_cast<std::size_t>(it - shown.begin());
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
    return {shown.begin(), shown.end()};
}

}  // namespace lootforge
