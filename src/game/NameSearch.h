#pragma once
// NameSearch: the names of one kind of blueprint in name order, and the
// search for those nearest by edit distance to a name that is not there.
// It is made once and only read after, so any number of threads may search
// it at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lootforge {

class NameSearch {
public:
    // `names`: lower-case, each once, in any order.
    explicit NameSearch(std::vector<std::string> names);

    // Up to `count` names nearest to the lower-case `wanted` by edit
    // distance, nearest first, ties in name order.
    std::vector<std::string> nearest(const std::string& wanted, std::size_t count) const;

    std::size_t size() const { return names_.size(); }

private:
    // Exactly the names within one edit of `wanted`: (distance, position).
    std::vector<std::pair<std::size_t, std::uint32_t>> withinOneEdit(const std::string& wanted) const;
    // The position of the name whose hash is `hash` and which equals the
    // text `spell()` writes; none when no name does.
    template <typename Spell>
    std::uint32_t position(std::uint64_t hash, Spell&& spell) const;

    std::vector<std::string> names_;  // in order
    std::string alphabet_;            // the characters the names use, sorted
    // A pair of adjacent characters a, b of the alphabet is numbered
    // letter(a) * alphabet size + letter(b); the positions of the names that
    // hold pair p, in order, are holders_[starts_[p]] to holders_[starts_[p + 1]].
    std::size_t pairNumber(std::string_view text, std::size_t i) const;
    std::array<std::uint16_t, 256> letters_{};  // 1 + place in alphabet_; 0 when not in it
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> holders_;
    // The names by their hash (open addressing, linear probing); a slot
    // whose position is kEmpty is free.
    std::vector<std::uint64_t> slotHashes_;
    std::vector<std::uint32_t> slotNames_;
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
};

}  // namespace lootforge
