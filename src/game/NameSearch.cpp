#include "game/NameSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace lootforge {
namespace {

// Names are hashed as polynomials in kBase, so that the hash of a name one
// edit away from another follows from the other's prefix and suffix hashes
// in a few operations, without writing the name out.
constexpr std::uint64_t kBase = 0x100000001b3ull;

std::uint64_t code(char c) { return static_cast<unsigned char>(c) + 1u; }

std::uint64_t hashOf(std::string_view text) {
    std::uint64_t h = 0;
    for (const char c : text) h = h * kBase + code(c);
    return h;
}

// The slot a hash starts probing at, in a table of `mask + 1` slots.
std::size_t slotOf(std::uint64_t hash, std::size_t mask) {
    return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15ull) >> 32) & mask;
}

// Levenshtein distance of a and b, or any value above `bound` as soon as the
// distance is known to exceed it (each row's smallest cell only grows).
std::size_t boundedDistance(std::string_view a, std::string_view b, std::size_t bound) {
    const std::size_t la = a.size(), lb = b.size();
    if ((la > lb ? la - lb : lb - la) > bound) return bound + 1;
    std::size_t small[2][65];
    std::vector<std::size_t> large;
    std::size_t* prev = small[0];
    std::size_t* cur = small[1];
    if (lb + 1 > 65) {
        large.resize(2 * (lb + 1));
        prev = large.data();
        cur = large.data() + lb + 1;
    }
    for (std::size_t j = 0; j <= lb; ++j) prev[j] = j;
    for (std::size_t i = 1; i <= la; ++i) {
        cur[0] = i;
        std::size_t rowMin = cur[0];
        const char ca = a[i - 1];
        for (std::size_t j = 1; j <= lb; ++j) {
            std::size_t best = prev[j - 1] + (ca == b[j - 1] ? 0 : 1);
            best = std::min(best, prev[j] + 1);
            best = std::min(best, cur[j - 1] + 1);
            cur[j] = best;
            rowMin = std::min(rowMin, best);
        }
        if (rowMin > bound) return bound + 1;
        std::swap(prev, cur);
    }
    return prev[lb];
}

// The Levenshtein distance of one name of at most 64 characters to many
// others, a column of the table at a time in the bits of a word (Myers'
// bit-parallel method, in Hyyroe's form for whole strings): a few word
// operations per character of the other name instead of a row of cells.
class PatternDistance {
public:
    static constexpr std::size_t kMaxLength = 64;

    explicit PatternDistance(std::string_view pattern) : length_(pattern.size()) {
        for (std::size_t i = 0; i < length_; ++i)
            peq_[static_cast<unsigned char>(pattern[i])] |= std::uint64_t{1} << i;
    }

    std::size_t to(std::string_view text) const {
        if (length_ == 0) return text.size();
        const std::uint64_t last = std::uint64_t{1} << (length_ - 1);
        std::uint64_t pv = ~std::uint64_t{0};
        std::uint64_t mv = 0;
        std::size_t score = length_;
        for (const char c : text) {
            const std::uint64_t eq = peq_[static_cast<unsigned char>(c)];
            const std::uint64_t xv = eq | mv;
            const std::uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
            std::uint64_t ph = mv | ~(xh | pv);
            std::uint64_t mh = pv & xh;
            if (ph & last) ++score;
            if (mh & last) --score;
            // The top row grows by one a column: the empty prefix against the text.
            ph = (ph << 1) | 1;
            mh <<= 1;
            pv = mh | ~(xv | ph);
            mv = ph & xv;
        }
        return score;
    }

private:
    std::size_t length_;
    std::array<std::uint64_t, 256> peq_{};
};

}  // namespace

NameSearch::NameSearch(std::vector<std::string> names) : names_(std::move(names)) {
    std::sort(names_.begin(), names_.end());
    std::array<bool, 256> used{};
    for (const std::string& name : names_)
        for (const char c : name) used[static_cast<unsigned char>(c)] = true;
    for (std::size_t c = 0; c < used.size(); ++c)
        if (used[c]) alphabet_ += static_cast<char>(c);

    for (std::size_t i = 0; i < alphabet_.size(); ++i)
        letters_[static_cast<unsigned char>(alphabet_[i])] = static_cast<std::uint16_t>(i + 1);

    // Counted, then filled: each pair's holders in name order, a name once
    // however often it holds the pair.
    const std::size_t size = alphabet_.size();
    starts_.assign(size * size + 1, 0);
    auto eachPair = [&](auto&& visit) {
        for (std::uint32_t id = 0; id < names_.size(); ++id) {
            const std::string& name = names_[id];
            for (std::size_t i = 0; i + 1 < name.size(); ++i) {
                std::size_t first = 0;
                while (name[first] != name[i] || name[first + 1] != name[i + 1]) ++first;
                if (first == i) visit(pairNumber(name, i), id);
            }
        }
    };
    eachPair([&](std::size_t pair, std::uint32_t) { ++starts_[pair + 1]; });
    for (std::size_t p = 1; p < starts_.size(); ++p) starts_[p] += starts_[p - 1];
    holders_.resize(starts_.back());
    std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
    eachPair([&](std::size_t pair, std::uint32_t id) { holders_[fill[pair]++] = id; });

    std::size_t slots = 16;
    while (slots < 2 * names_.size()) slots *= 2;
    slotHashes_.assign(slots, 0);
    slotNames_.assign(slots, kEmpty);
    for (std::uint32_t id = 0; id < names_.size(); ++id) {
        const std::uint64_t hash = hashOf(names_[id]);
        std::size_t slot = slotOf(hash, slots - 1);
        while (slotNames_[slot] != kEmpty) slot = (slot + 1) & (slots - 1);
        slotHashes_[slot] = hash;
        slotNames_[slot] = id;
    }
}

std::size_t NameSearch::pairNumber(std::string_view text, std::size_t i) const {
    return std::size_t{letters_[static_cast<unsigned char>(text[i])] - 1u} * alphabet_.size() +
           (letters_[static_cast<unsigned char>(text[i + 1])] - 1u);
}

template <typename Spell>
std::uint32_t NameSearch::position(std::uint64_t hash, Spell&& spell) const {
    const std::size_t mask = slotNames_.size() - 1;
    for (std::size_t slot = slotOf(hash, mask); slotNames_[slot] != kEmpty; slot = (slot + 1) & mask) {
        if (slotHashes_[slot] != hash) continue;
        const std::uint32_t id = slotNames_[slot];
        if (names_[id] == spell()) return id;
    }
    return kEmpty;
}

std::vector<std::pair<std::size_t, std::uint32_t>> NameSearch::withinOneEdit(const std::string& wanted) const {
    const std::size_t m = wanted.size();
    // prefix[i]: the hash of wanted[0, i); suffix[i]: of wanted[i, m); power[i]: kBase^i.
    std::vector<std::uint64_t> prefix(m + 1, 0), suffix(m + 1, 0), power(m + 2, 1);
    for (std::size_t i = 1; i < power.size(); ++i) power[i] = power[i - 1] * kBase;
    for (std::size_t i = 0; i < m; ++i) prefix[i + 1] = prefix[i] * kBase + code(wanted[i]);
    for (std::size_t i = m; i-- > 0;) suffix[i] = suffix[i + 1] + code(wanted[i]) * power[m - 1 - i];

    std::vector<std::pair<std::size_t, std::uint32_t>> found;
    auto offer = [&](std::size_t distance, std::uint32_t id) {
        if (id != kEmpty) found.emplace_back(distance, id);
    };
    offer(0, position(prefix[m], [&] { return wanted; }));
    for (std::size_t i = 0; i < m; ++i) {  // one character left out
        const std::uint64_t hash = prefix[i] * power[m - 1 - i] + suffix[i + 1];
        offer(1, position(hash, [&] { return std::string(wanted).erase(i, 1); }));
    }
    for (std::size_t i = 0; i < m; ++i) {  // one character changed
        for (const char c : alphabet_) {
            if (c == wanted[i]) continue;
            const std::uint64_t hash = prefix[m] + (code(c) - code(wanted[i])) * power[m - 1 - i];
            offer(1, position(hash, [&] {
                std::string name = wanted;
                name[i] = c;
                return name;
            }));
        }
    }
    for (std::size_t i = 0; i <= m; ++i) {  // one character added
        for (const char c : alphabet_) {
            const std::uint64_t hash = (prefix[i] * kBase + code(c)) * power[m - i] + suffix[i];
            offer(1, position(hash, [&] { return std::string(wanted).insert(i, 1, c); }));
        }
    }
    // A name can be reached by more than one edit ("aab" less either "a").
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
    auto samePosition = [](const auto& x, const auto& y) { return x.second == y.second; };
    found.erase(std::unique(found.begin(), found.end(), samePosition), found.end());
    return found;
}

std::vector<std::string> NameSearch::nearest(const std::string& wanted, std::size_t count) const {
    if (count == 0) return {};
    const std::size_t m = wanted.size();

    // The nearest `count` names so far, nearest first, ties in name order
    // (which is the order of positions).
    using Scored = std::pair<std::size_t, std::uint32_t>;
    std::vector<Scored> best;
    auto offer = [&](const Scored& candidate) {
        if (best.size() == count && !(candidate < best.back())) return;
        if (best.size() == count) best.pop_back();
        best.insert(std::upper_bound(best.begin(), best.end(), candidate), candidate);
    };
    auto answer = [&] {
        std::vector<std::string> out;
        for (const Scored& s : best) out.push_back(names_[s.second]);
        return out;
    };

    // A typo is most often one edit away, and the names one edit away can
    // be spelt out and looked up by their hashes: a few hundred probes,
    // whatever the number of names.
    for (const Scored& near : withinOneEdit(wanted)) offer(near);
    // Every name not yet measured is at least `floor` edits away, so an
    // answer whose last is nearer is final. Within a pass over names in name
    // order (that holds every name as near as `floor`) it is final too once
    // its last is as near as `floor` and the pass has reached that name: a
    // name still to come can only tie with it and lose on its name.
    std::size_t floor = 2;
    auto done = [&](std::uint32_t passed) {
        if (best.size() < count) return false;
        if (best.back().first < floor) return true;
        return best.back().first == floor && passed != kEmpty && passed >= best.back().second;
    };
    if (done(kEmpty)) return answer();

    const bool short_ = m <= PatternDistance::kMaxLength;
    const PatternDistance pattern(short_ ? std::string_view(wanted) : std::string_view());
    std::vector<bool> measured(names_.size());
    auto measure = [&](std::uint32_t id) {
        if (measured[id]) return;
        measured[id] = true;
        // A name farther than the answer's last can never join it, as the
        // last only comes nearer.
        const std::size_t bound = best.size() == count ? best.back().first : SIZE_MAX / 2;
        const std::string& name = names_[id];
        if ((m > name.size() ? m - name.size() : name.size() - m) > bound) return;
        const std::size_t d = short_ ? pattern.to(name) : boundedDistance(wanted, name, bound);
        if (d >= 2) offer({d, id});  // the nearer ones were offered above
    };

    // Two names within edit distance d share at least max(m, n) - 1 - 2d of
    // their pairs of adjacent characters, as each edit breaks at most two.
    // A name that shares T of the wanted name's P pairs holds one of any
    // P - T + 1 of them, so the names within d are among those on the
    // P - T + 1 shortest lists of the pair index: the pairs every name
    // shares ("nw", "_i") are the last ones needed. For d = 2, 3, ... the
    // names of those lists are measured in a pass in name order (the lists
    // are in that order); when no pair need be shared, every name is.
    if (m >= 2) {
        struct List {
            const std::uint32_t* next;
            const std::uint32_t* end;
        };
        std::vector<List> whole;  // one per pair of the wanted name
        for (std::size_t i = 0; i + 1 < m; ++i) {
            if (!letters_[static_cast<unsigned char>(wanted[i])] ||
                !letters_[static_cast<unsigned char>(wanted[i + 1])]) {
                whole.push_back({nullptr, nullptr});  // no name holds it
                continue;
            }
            const std::size_t p = pairNumber(wanted, i);
            whole.push_back({holders_.data() + starts_[p], holders_.data() + starts_[p + 1]});
        }
        std::sort(whole.begin(), whole.end(),
                  [](const List& x, const List& y) { return x.end - x.next < y.end - y.next; });
        for (std::size_t d = 2; m - 1 > 2 * d; ++d) {
            const std::size_t used = whole.size() - (m - 1 - 2 * d) + 1;
            std::vector<List> lists(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(used));
            while (true) {  // the smallest position not yet taken from the lists
                std::uint32_t id = kEmpty;
                for (const List& list : lists)
                    if (list.next != list.end) id = std::min(id, *list.next);
                if (id == kEmpty) break;
                for (List& list : lists)
                    if (list.next != list.end && *list.next == id) ++list.next;
                measure(id);
                if (done(id)) return answer();
            }
            floor = d + 1;
            if (done(kEmpty)) return answer();
        }
    }
    for (std::uint32_t id = 0; id < names_.size(); ++id) {
        measure(id);
        if (done(id)) return answer();
    }
    return answer();
}

}  // namespace lootforge
