#include "game/BlueprintIndex.h"

#include <algorithm>
#include <utility>

#include "resources/AsciiText.h"

namespace lootforge {
namespace {

constexpr std::size_t kLongestGroup = 17;

std::size_t lengthGroup(std::size_t length) { return std::min(length, kLongestGroup); }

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
    byLength_[k][lengthGroup(name.size())].push_back(std::move(name));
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
    std::vector<std::pair<std::size_t, const std::string*>> best;  // sorted, at most `count`
    if (count == 0) return {};
    const std::string wanted = lowerAscii(resref);
    const auto& groups = byLength_[static_cast<std::size_t>(kind)];
    const std::size_t home = lengthGroup(wanted.size());
    auto bound = [&] { return best.size() < count ? SIZE_MAX / 2 : best.back().first; };
    auto consider = [&](const std::vector<std::string>& group) {
        for (const std::string& name : group) {
            const std::size_t limit = bound();
            const std::size_t d = boundedDistance(wanted, name, limit);
            if (d > limit) continue;
            const std::pair<std::size_t, const std::string*> candidate{d, &name};
            auto less = [](const auto& x, const auto& y) {
                return x.first != y.first ? x.first < y.first : *x.second < *y.second;
            };
            if (best.size() == count && !less(candidate, best.back())) continue;
            if (best.size() == count) best.pop_back();
            best.insert(std::upper_bound(best.begin(), best.end(), candidate, less), candidate);
        }
    };
    // Nearest lengths first: a name whose length differs by more than the
    // current third-best distance cannot come closer.
    for (std::size_t step = 0; step <= kLongestGroup; ++step) {
        if (step > bound()) break;
        if (home >= step) consider(groups[home - step]);
        if (step > 0 && home + step <= kLongestGroup) consider(groups[home + step]);
    }
    std::vector<std::string> names;
    for (const auto& [distance, name] : best) names.push_back(*name);
    return names;
}

}  // namespace lootforge
