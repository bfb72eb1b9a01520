#pragma once
// BlueprintIndex: the names and kinds of every item, creature and placeable
// blueprint the game can find for one module, and where each came from. It
// answers whether a blueprint exists (ignoring case, as the game does) and
// which existing names of a kind come closest to one that does not.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/NameSearch.h"

namespace lootforge {

enum class BlueprintKind : std::uint8_t { Item = 0, Creature = 1, Placeable = 2 };
inline constexpr std::size_t kBlueprintKindCount = 3;

// 2025 (.uti), 2027 (.utc), 2044 (.utp).
std::uint16_t blueprintResourceType(BlueprintKind kind);
std::optional<BlueprintKind> blueprintKindOfType(std::uint32_t resourceType);
// "uti", "utc", "utp".
std::string_view blueprintExtension(BlueprintKind kind);
// "item", "creature", "placeable".
std::string_view blueprintKindName(BlueprintKind kind);

// A place the game looks in, in the order it was added to the index.
struct ResourcePlace {
    enum class Kind { Module, Hak, Override, KeyFile };
    Kind kind = Kind::Module;
    std::string path;  // the module, hak or key file, or the override folder
};

// "module X", "hak X", "override folder X", "key file X".
std::string describePlace(const ResourcePlace& place);

class BlueprintIndex {
public:
    static constexpr std::uint32_t kNoPlace = UINT32_MAX;

    // A place to add resources from; returns its number.
    std::uint32_t addPlace(ResourcePlace::Kind kind, std::string path);
    // Room for `resources` more names, so that adding a key file's
    // resources moves no name.
    void reserve(std::size_t resources);
    // Adds a resource when its type is a blueprint's; other types are
    // ignored. The first place a name and kind are added from is kept.
    void add(std::string_view resref, std::uint32_t resourceType, std::uint32_t place);

    // The place that holds `resref` of `kind`; nothing when none does.
    std::optional<std::uint32_t> find(std::string_view resref, BlueprintKind kind) const;
    bool contains(std::string_view resref, BlueprintKind kind) const { return find(resref, kind).has_value(); }
    // The kinds other than `kind` under which `resref` exists.
    std::vector<BlueprintKind> otherKinds(std::string_view resref, BlueprintKind kind) const;
    // Up to `count` names of blueprints of `kind` nearest to `resref` by edit
    // distance (ignoring case), nearest first, ties in name order.
    std::vector<std::string> suggestions(std::string_view resref, BlueprintKind kind, std::size_t count = 3) const;

    const ResourcePlace& place(std::uint32_t number) const { return places_[number]; }
    const std::vector<ResourcePlace>& places() const { return places_; }
    // Blueprints held, counting each name once per kind.
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct Found {
        std::array<std::uint32_t, kBlueprintKindCount> place{kNoPlace, kNoPlace, kNoPlace};
    };
    // The number of the name `resref` (in any case), or kNoName; `hash` is
    // its lowerHash.
    std::uint32_t lookup(std::string_view resref) const;
    std::uint32_t lookup(std::string_view resref, std::uint64_t hash) const;
    // Puts name `number`, whose lowerHash is `hash`, in a free slot.
    void placeInSlots(std::uint64_t hash, std::uint32_t number);
    // Doubles the slots (or makes the first ones) and places every name again.
    void growSlots();
    // The search for suggestions among the names of kind `k`, made by the
    // first call for them.
    const NameSearch& nameSearch(std::size_t k) const;

    static constexpr std::uint32_t kNoName = UINT32_MAX;
    std::vector<ResourcePlace> places_;
    // Every name (lower-case) once, numbered in the order added, and where
    // each kind of it is.
    std::vector<std::string> names_;
    std::vector<Found> found_;
    // The names by hash, open addressing with linear probing: a slot holds
    // the hash's upper 32 bits and 1 + the name's number; 0 when free.
    std::vector<std::uint64_t> slots_;
    std::array<std::vector<std::uint32_t>, kBlueprintKindCount> kindNames_;  // numbers, per kind
    std::size_t size_ = 0;
    // Made once per kind, by whichever thread asks first; add() starts again.
    struct Searches {
        std::atomic<bool> used{false};
        std::array<std::once_flag, kBlueprintKindCount> made;
        std::array<std::unique_ptr<const NameSearch>, kBlueprintKindCount> kinds;
    };
    mutable std::unique_ptr<Searches> searches_ = std::make_unique<Searches>();
};

}  // namespace lootforge
