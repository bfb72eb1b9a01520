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
    std::string& alphabet = alphabets_[k];
    for (const char c : name) {
        const auto at = std::lower_bound(alphabet.begin(), alphabet.end(), c);
        if (at == alphabet.end() || *at != c) alphabet.insert(at, c);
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

std::vector<std::pair<std::size_t, const std::string*>> BlueprintIndex::withinOneEdit(const std::string& wanted,
                                                                                    std::size_t k) const {
    std::vector<std::pair<std::size_t, const std::string*>> found;
    auto visit = [&](const std::string& candidate, std::size_t distance) {
        const auto it = names_.find(candidate);
        if (it != names_.end() && it->second.place[k] != kNoPlace) found.emplace_back(distance, &it->first);
    };
    visit(wanted, 0);
    const std::string& alphabet = alphabets_[k];
    std::string candidate;
    const std::size_t m = wanted.size();
    for (std::size_t i = 0; i < m; ++i) {  // one character left out
        candidate.assign(wanted).erase(i, 1);
        visit(candidate, 1);
    }
    for (std::size_t i = 0; i < m; ++i) {  // one character changed
        candidate.assign(wanted);
        for (const char c : alphabet) {
            if (c == wanted[i]) continue;
            candidate[i] = c;
            visit(candidate, 1);
        }
    }
    for (std::size_t i = 0; i <= m; ++i) {  // one character added
        candidate.assign(wanted).insert(i, 1, ' ');
        for (const char c : alphabet) {
            candidate[i] = c;
            visit(candidate, 1);
        }
    }
    // A name can be reached by more than one edit ("aab" less either "a").
    auto byName = [](const auto& x, const auto& y) { return x.second < y.second; };
    auto sameName = [](const auto& x, const auto& y) { return x.second == y.second; };
    std::sort(found.begin(), found.end(), byName);
    found.erase(std::unique(found.begin(), found.end(), sameName), found.end());
    return found;
}

std::vector<std::string> BlueprintIndex::suggestions(std::string_view resref, BlueprintKind kind,
                                                     std::size_t count) const {
    if (count == 0) return {};
    const std::size_t k = static_cast<std::size_t>(kind);
    const std::vector<std::string>& names = byKind_[k];
    const std::string wanted = lowerAscii(resref);
    const std::size_t m = wanted.size();
    // A typo is most often one edit away, and the names one edit away can
    // be spelt out and looked up (a few hundred lookups, whatever the size
    // of the index). When `count` of them exist, no other name comes as
    // close, and these are the answer.
    {
        auto near = withinOneEdit(wanted, k);
        if (near.size() >= count) {
            std::sort(near.begin(), near.end(), [](const auto& x, const auto& y) {
                return x.first != y.first ? x.first < y.first : *x.second < *y.second;
            });
            std::vector<std::string> out;
            for (std::size_t i = 0; i < count; ++i) out.push_back(*near[i].second);
            return out;
        }
    }

    // The nearest `count` names measured so far, nearest first, ties in
    // name order. Each name is measured once, exactly.
    using Scored = std::pair<std::size_t, const std::string*>;
    auto less = [](const Scored& x, const Scored& y) {
        return x.first != y.first ? x.first < y.first : *x.second < *y.second;
    };
    const bool short_ = m <= PatternDistance::kMaxLength;
    const PatternDistance pattern(short_ ? std::string_view(wanted) : std::string_view());
    std::vector<Scored> best;
    std::vector<bool> measured(names.size());
    auto measure = [&](std::uint32_t id) {
        if (measured[id]) return;
        measured[id] = true;
        const std::string& name = names[id];
        if (best.size() == count &&
            (m > name.size() ? m - name.size() : name.size() - m) > best.back().first)
            return;
        const Scored candidate{short_ ? pattern.to(name) : boundedDistance(wanted, name, SIZE_MAX / 2), &name};
        if (best.size() == count && !less(candidate, best.back())) return;
        if (best.size() == count) best.pop_back();
        best.insert(std::upper_bound(best.begin(), best.end(), candidate, less), candidate);
    };
    auto answer = [&] {
        std::vector<std::string> out;
        for (const Scored& s : best) out.push_back(*s.second);
        return out;
    };

    // Two names within edit distance d share at least max(m, n) - 1 - 2d of
    // their pairs of adjacent characters, as each edit breaks at most two.
    // A name that shares T of the wanted name's P pairs holds one of any
    // P - T + 1 of them, so the candidates for d are the names on the
    // P - T + 1 shortest lists of the pair index: the pairs every name
    // shares ("nw", "_i") are the last ones needed. Try d = 2, 3, ... (one
    // edit was spelt out above) until `count` names measured lie within d:
    // no name left out can come closer. When no pair need be shared, every
    // name left is measured.
    if (m >= 2) {
        const PairIndex& pairs = pairs_[k];
        static const std::vector<std::uint32_t> kNoNames;
        std::vector<const std::vector<std::uint32_t>*> lists;  // one per pair of the wanted name
        for (std::size_t i = 0; i + 1 < m; ++i) {
            const auto it = pairs.find(pairAt(wanted, i));
            lists.push_back(it == pairs.end() ? &kNoNames : &it->second);
        }
        std::sort(lists.begin(), lists.end(), [](const auto* x, const auto* y) { return x->size() < y->size(); });
        std::size_t listed = 0;  // the lists whose names are measured
        for (std::size_t d = 2; m - 1 > 2 * d; ++d) {
            for (; listed < lists.size() - (m - 1 - 2 * d) + 1; ++listed)
                for (std::uint32_t id : *lists[listed]) measure(id);
            if (best.size() == count && best.back().first <= d) return answer();
        }
    }
    for (std::uint32_t id = 0; id < names.size(); ++id) measure(id);
    return answer();
}

}  // namespace lootforge
