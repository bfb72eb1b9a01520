/*
 * Maps a blueprint name and kind to the place that supplies it, and finds near matches for names
 * that are missing. A name passed to add() is hashed in lower case, looked up in slots_, and given
 * a number that indexes both names_ and found_, so those two vectors must grow together. find()
 * and otherKinds() follow the same path from name to number to places. kindNames_ lists the
 * numbers held under each kind and feeds the suggestion searches, which are built on first use and
 * dropped when add() brings in something new.
 */
#include "game/BlueprintIndex.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/NameSearch.h"
#include "resources/AsciiText.h"

namespace lootforge {

std::uint16_t blueprintResourceType(BlueprintKind kind) {
    switch (kind) {
        case BlueprintKind::Item: return 2025;
        case BlueprintKind::Creature: return 2027;
        case BlueprintKind::Placeable: return 2044;
    }
    return 0;
}

// Takes the full 32 bits because an ERF entry passes its type and reserved word as one value:
// 67561 (65536 + 2025) has a nonzero upper half and so is no item.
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

namespace {

// FNV-1a over the lower-case bytes, then mixed so that every bit of the
// result depends on every byte.
std::uint64_t lowerHash(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
    // otherwise sign-extend and flip the upper bits of h.
    for (const char c : text) h = (h ^ static_cast<unsigned char>(toLowerAscii(c))) * 0x100000001b3ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

}  // namespace

std::uint32_t BlueprintIndex::lookup(std::string_view resref) const { return lookup(resref, lowerHash(resref)); }

// The low bits of the hash pick the first slot and the upper 32 bits serve as a tag, so most other
// names are passed over without a string comparison. An equal tag is no proof, hence the
// comparison with the stored name. Probing stops at the first free slot, which exists because
// add() keeps at least half of the slots free.
std::uint32_t BlueprintIndex::lookup(std::string_view resref, std::uint64_t hash) const {
    if (slots_.empty()) return kNoName;
    const std::uint64_t tag = hash >> 32 << 32;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        if ((slots_[slot] & ~0xffffffffull) != tag) continue;
        const auto number = static_cast<std::uint32_t>((slots_[slot] & 0xffffffffull) - 1);
        if (equalsIgnoringAsciiCase(names_[number], resref)) return number;
    }
    return kNoName;
}

void BlueprintIndex::placeInSlots(std::uint64_t hash, std::uint32_t number) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    // Storing number + 1 keeps the slot of name 0 nonzero even when its tag is 0, since 0 marks a
    // free slot.
    slots_[slot] = (hash >> 32 << 32) | (number + 1ull);
}

void BlueprintIndex::growSlots() {
    // The size must stay a power of two, because size - 1 is used as a bit mask. Old slots hold
    // only half of each hash, so the names are hashed again.
    slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    for (std::uint32_t number = 0; number < names_.size(); ++number) placeInSlots(lowerHash(names_[number]), number);
}

void BlueprintIndex::reserve(std::size_t resources) {
    names_.reserve(names_.size() + resources);
    found_.reserve(found_.size() + resources);
}

void BlueprintIndex::add(std::string_view resref, std::uint32_t resourceType, std::uint32_t place) {
    const std::optional<BlueprintKind> kind = blueprintKindOfType(resourceType);
    if (!kind || resref.empty()) return;
    const std::size_t k = static_cast<std::size_t>(*kind);
    const std::uint64_t hash = lowerHash(resref);
    std::uint32_t number = lookup(resref, hash);
    if (number == kNoName) {
        number = static_cast<std::uint32_t>(names_.size());
        names_.push_back(lowerAscii(resref));
        found_.emplace_back();
        // Grows once more than half of the slots would be taken: 512 names still fit in 1024
        // slots, and the 513th (1026 > 1024) doubles them to 2048.
        if (2 * names_.size() > slots_.size())
            growSlots();  // places the new name too
        else
            placeInSlots(hash, number);
    }
    Found& found = found_[number];
    // The first place wins, so callers must add places in order of precedence.
    if (found.place[k] != kNoPlace) return;
    found.place[k] = place;
    kindNames_[k].push_back(number);
    ++size_;
    // A search already built lacks the new name, and a once_flag cannot be reset, so the whole set
    // is replaced. References from nameSearch() end here. Testing `used` spares an allocation per
    // name while the index is being filled.
    if (searches_->used.load()) searches_ = std::make_unique<Searches>();
}

const NameSearch& BlueprintIndex::nameSearch(std::size_t k) const {
    Searches& searches = *searches_;
    // Threads asking for the same kind wait here until one of them has built the search; different
    // kinds have separate flags and do not block each other.
    std::call_once(searches.made[k], [this, k, &searches] {
        searches.used.store(true);
        std::vector<std::string> names;
        names.reserve(kindNames_[k].size());
        for (const std::uint32_t number : kindNames_[k]) names.push_back(names_[number]);
        searches.kinds[k] = std::make_unique<const NameSearch>(std::move(names));
    });
    return *searches.kinds[k];
}

std::optional<std::uint32_t> BlueprintIndex::find(std::string_view resref, BlueprintKind kind) const {
    const std::uint32_t number = lookup(resref);
    if (number == kNoName) return std::nullopt;
    const std::uint32_t place = found_[number].place[static_cast<std::size_t>(kind)];
    if (place == kNoPlace) return std::nullopt;
    return place;
}

std::vector<BlueprintKind> BlueprintIndex::otherKinds(std::string_view resref, BlueprintKind kind) const {
    std::vector<BlueprintKind> kinds;
    const std::uint32_t number = lookup(resref);
    if (number == kNoName) return kinds;
    for (std::size_t k = 0; k < kBlueprintKindCount; ++k)
        if (k != static_cast<std::size_t>(kind) && found_[number].place[k] != kNoPlace)
            kinds.push_back(static_cast<BlueprintKind>(k));
    return kinds;
}

std::vector<std::string> BlueprintIndex::suggestions(std::string_view resref, BlueprintKind kind,
                                                     std::size_t count) const {
    // Returning early for a count of 0 avoids building a search for nothing. The query is lowered
    // because the stored names are lower-case.
    if (count == 0) return {};
    return nameSearch(static_cast<std::size_t>(kind)).nearest(lowerAscii(resref), count);
}

}  // namespace lootforge
