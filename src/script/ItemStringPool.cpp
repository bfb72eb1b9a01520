/*
 * Cuts item names before their trailing digits and gives each distinct prefix an index, which it
 * keeps until the pool is cleared.
 */
#include "script/ItemStringPool.h"

namespace lootforge {

ItemNameParts splitItemName(std::string_view name) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // "sword012" gives the prefix "sword", number 12 and digits 3; the count preserves the leading
    // zero that the number loses.
    std::size_t start = name.size();
    while (start > 0 && name.size() - start < 5 && isDigit(name[start - 1])) --start;
    ItemNameParts parts;
    parts.prefix = name.substr(0, start);
    parts.digits = static_cast<int>(name.size() - start);
    for (std::size_t i = start; i < name.size(); ++i) parts.number = parts.number * 10 + (name[i] - '0');
    return parts;
}

int ItemStringPool::add(std::string_view text) {
    if (auto it = index_.find(text); it != index_.end()) return it->second;
    int index = static_cast<int>(texts_.size());
    const std::string& pooled = texts_.emplace_back(text);
    // The key must view the pooled copy, since the caller's text may not live as long.
    index_.emplace(std::string_view(pooled), index);
    return index;
}

int ItemStringPool::find(std::string_view text) const {
    auto it = index_.find(text);
    return it == index_.end() ? -1 : it->second;
}

void ItemStringPool::clear() {
    // The keys view strings in texts_, so they go first.
    index_.clear();
    texts_.clear();
}

}  // namespace lootforge
