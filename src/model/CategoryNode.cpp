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

bool CategoryNode::hasChildren(const TableDocument& doc) const {
    for (const auto& t : doc.tables())
        if (t->TableType == shownType && TableDocument::isShownAtRoot(*t)) return true;
    return false;
}

int CategoryNode::compareChildren(const TableDocument&, const TreeNode& a, const TreeNode& b) const {
    auto* ta = dynamic_cast<const Table*>(&a);
    auto* tb = dynamic_cast<const Table*>(&b);
    if (!ta || !tb) return 0;
    int order = ta->Name.compare(tb->Name);  // byte-wise, case-sensitive
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::vector<TreeNode*> CategoryNode::children(const TableDocument& doc) const {
    std::vector<Table*> shown;
    for (const auto& t : doc.tables())
        if (t->TableType == shownType && TableDocument::isShownAtRoot(*t)) shown.push_back(t.get());
    std::stable_sort(shown.begin(), shown.end(), [&](const Table* a, const Table* b) {
        return compareChildren(doc, *a, *b) < 0;
    });
    return {shown.begin(), shown.end()};
}

}  // namespace lootforge
