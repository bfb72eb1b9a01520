#include "game/BlueprintIndex.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "resources/AsciiText.h"

namespace lootforge {
namespace {

std::uint16_t pairAt(std::string_view text, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]) << 8 |
                                      static_cast<unsigned char>(text[i + 1]));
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

std::uint16_t blueprintResourceType(BlueprintKind kind) {
    switch (kind) {
        case BlueprintKind::Item: return 2025;
        case BlueprintKind::Creature: return 2027;
        case BlueprintKind::Placeable: return 2044;
    }
    return 0;
}

std::optional<BlueprintKind> blueprintKindOfType(std::uint32_t resourceType) {
    switch (resourceType) {
        case 2025: return BlueprintKind::Item;
        case 2027: return BlueprintKind::Creature;
        case 2044: return BlueprintKind::Placeable;
        default: return std::nullopt;
    }
}

std::string_view blueprintExtension(BlueprintKind kind) {
    switch (kind) {
        case BlueprintKind::Item: return "uti";
        case BlueprintKind::Creature: return "utc";
        case BlueprintKind::Placeable: return "utp";
    }
    return {};
}

std::string_view blueprintKindName(BlueprintKind kind) {
    switch (kind) {
        case BlueprintKind::Item: return "item";
        case BlueprintKind::Creature: return "creature";
        case BlueprintKind::Placeable: return "placeable";
    }
    return {};
}

std::string describePlace(const ResourcePlace& place) {
    switch (place.kind) {
        case ResourcePlace::Kind::Module: return "module " + place.path;
        case ResourcePlace::Kind::Hak: return "hak " + place.path;
        case ResourcePlace::Kind::Override: return "override folder " + place.path;
        case ResourcePlace::Kind::KeyFile: return "key file " + place.path;
    }
    return place.path;
}

std::uint32_t BlueprintIndex::addPlace(ResourcePlace::Kind kind, std::string path) {
    places_.push_back(ResourcePlace{kind, std::move(path)});
    return static_cast<std::uint32_t>(places_.size() - 1);
}

void BlueprintIndex::add(std::string_view resref, std::uint32_t resourceType, std::uint32_t place) {
    const std::optional<BlueprintKind> kind = blueprintKindOfType(resourceType);
    if (!kind || resref.empty()) return;
    std::string name = lowerAscii(resref);
    const std::size_t k = static_cast<std::size_t>(*kind);
    Found& found = names_[name];
    if (found.place[k] != kNoPlace) return;
    found.place[k] = place;
    const auto id = static_cast<std::uint32_t>(byKind_[k].size());
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        std::vector<std::uint32_t>& list = pairs_[k][pairAt(name, i)];
        if (list.empty() || list.back() != id) list.push_back(id);
    }
    byKind_[k].push_back(std::move(name));
    ++size_;
}

const BlueprintIndex::Found* BlueprintIndex::lookup(std::string_view resref) const {
    const auto it = names_.find(lowerAscii(resref));
    return it == names_.end() ? nullptr : &it->second;
}

std::optional<std::uint32_t> BlueprintIndex::find(std::string_view resref, BlueprintKind kind) const {
    const Found* found = lookup(resref);
    if (!found) return std::nullopt;
    const std::uint32_t place = found->place[static_cast<std::size_t>(kind)];
    if (place == kNoPlace) return std::nullopt;
    return place;
}

std::vector<BlueprintKind> BlueprintIndex::otherKinds(std::string_view resref, BlueprintKind kind) const {
    std::vector<BlueprintKind> kinds;
    const Found* found = lookup(resref);
    if (!found) return kinds;
    for (std::size_t k = 0; k < kBlueprintKindCount; ++k)
        if (k != static_cast<std::size_t>(kind) && found->place[k] != kNoPlace)
            kinds.push_back(static_cast<BlueprintKind>(k));
    return kinds;
}

std::vector<std::string> BlueprintIndex::suggestions(std::string_view resref, BlueprintKind kind,
                                                     std::size_t count) const {
    if (count == 0) return {};
    const std::size_t k = static_cast<std::size_t>(kind);
    const std::vector<std::string>& names = byKind_[k];
    const std::string wanted = lowerAscii(resref);
    const std::size_t m = wanted.size();

    // The nearest `count` of `ids` within distance `limit`, nearest first,
    // ties in name order.
    using Scored = std::pair<std::size_t, const std::string*>;
    auto less = [](const Scored& x, const Scored& y) {
        return x.first != y.first ? x.first < y.first : *x.second < *y.second;
    };
    const bool short_ = m <= PatternDistance::kMaxLength;
    const PatternDistance pattern(short_ ? std::string_view(wanted) : std::string_view());
    auto nearest = [&](auto&& forEachId, std::size_t limit) {
        std::vector<Scored> best;
        forEachId([&](std::uint32_t id) {
            const std::size_t bound = best.size() < count ? limit : best.back().first;
            const std::string& name = names[id];
            if ((m > name.size() ? m - name.size() : name.size() - m) > bound) return;
            const std::size_t d = short_ ? pattern.to(name) : boundedDistance(wanted, name, bound);
            if (d > bound) return;
            const Scored candidate{d, &name};
            if (best.size() == count && !less(candidate, best.back())) return;
            if (best.size() == count) best.pop_back();
            best.insert(std::upper_bound(best.begin(), best.end(), candidate, less), candidate);
        });
        return best;
    };
    auto toNames = [](const std::vector<Scored>& best) {
        std::vector<std::string> out;
        for (const Scored& s : best) out.push_back(*s.second);
        return out;
    };
    auto everyName = [&](auto&& visit) {
        for (std::uint32_t id = 0; id < names.size(); ++id) visit(id);
    };

    // Two names within edit distance d share at least max(m, n) - 1 - 2d of
    // their pairs of adjacent characters, as each edit breaks at most two.
    // So count, per name, the pairs it shares with the wanted name, and try
    // d = 1, 2, ... on the names that share enough: once `count` names lie
    // within d, no name left out can come closer. When the bound reaches
    // zero every name is a candidate, and all are measured.
    std::vector<std::uint32_t> shared;
    std::vector<std::uint32_t> touched;
    if (m >= 2) {
        const PairIndex& pairs = pairs_[k];
        shared.assign(names.size(), 0);
        std::unordered_map<std::uint16_t, std::uint32_t> wantedPairs;
        for (std::size_t i = 0; i + 1 < m; ++i) ++wantedPairs[pairAt(wanted, i)];
        for (const auto& [pair, times] : wantedPairs) {
            const auto it = pairs.find(pair);
            if (it == pairs.end()) continue;
            for (std::uint32_t id : it->second) {
                if (shared[id] == 0) touched.push_back(id);
                shared[id] += times;
            }
        }
    }
    for (std::size_t d = 1; m >= 2 && m - 1 > 2 * d; ++d) {
        const std::size_t needed = m - 1 - 2 * d;
        std::vector<Scored> best = nearest(
            [&](auto&& visit) {
                for (std::uint32_t id : touched)
                    if (shared[id] >= needed) visit(id);
            },
            d);
        if (best.size() == count) return toNames(best);
    }
    return toNames(nearest(everyName, SIZE_MAX / 2));
}

}  // namespace lootforge
