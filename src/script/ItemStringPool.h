#pragma once
// The item name pool of one export: the distinct prefixes of the item
// blueprint names, in the order first registered. Each becomes a string
// global of the script (g_sS<index>), so that the item code only names the
// prefix's index and the numeric suffix.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lootforge {

// An item blueprint name cut before its trailing digits, at most five of
// them (further digits stay in the prefix). A name without trailing digits
// has no digits and is not pooled.
struct ItemNameParts {
    std::string_view prefix;
    int number = 0;  // the value of the digits
    int digits = 0;  // how many there are, 0 to 5
};
ItemNameParts splitItemName(std::string_view name);

class ItemStringPool {
public:
    // The index of `text`, appended when it is not pooled yet. Exact,
    // case-sensitive comparison.
    int add(std::string_view text);

    // The index of `text`, or -1 when it is not pooled.
    int find(std::string_view text) const;

    std::size_t size() const { return texts_.size(); }
    const std::string& text(std::size_t index) const { return texts_[index]; }
    // The texts in pool order.
    const std::deque<std::string>& texts() const { return texts_; }

    void clear();

private:
    // A deque never moves its elements when it grows, so the keys of index_
    // can view the pooled strings themselves.
    std::deque<std::string> texts_;
    std::unordered_map<std::string_view, int> index_;
};

}  // namespace lootforge
