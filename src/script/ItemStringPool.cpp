#include "script/ItemStringPool.h"

namespace lootforge {

int ItemStringPool::add(std::string_view text) {
    if (auto it = index_.find(text); it != index_.end()) return it->second;
    int index = static_cast<int>(texts_.size());
    const std::string& pooled = texts_.emplace_back(text);
    index_.emplace(std::string_view(pooled), index);
    return index;
}

int ItemStringPool::find(std::string_view text) const {
    auto it = index_.find(text);
    return it == index_.end() ? -1 : it->second;
}

void ItemStringPool::clear() {
    index_.clear();
    texts_.clear();
}

}  // namespace lootforge
