#pragma once
// BlueprintIndex: the names and kinds of every item, creature and placeable
// blueprint the game can find for one module, and where each came from. It
// answers whether a blueprint exists (ignoring case, as the game does) and
// which existing names of a kind come closest to one that does not.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    const Found* lookup(std::string_view resref) const;
    // Exactly the names of `kind` within one edit of the lower-case
    // `wanted`, with their distances (0 or 1).
    std::vector<std::pair<std::size_t, const std::string*>> withinOneEdit(const std::string& wanted,
                                                                          std::size_t k) const;
    // Per kind: for each pair of adjacent characters, the names (numbers in
    // byKind_) that hold it, for the suggestions.
    using PairIndex = std::unordered_map<std::uint16_t, std::vector<std::uint32_t>>;

    std::vector<ResourcePlace> places_;
    std::unordered_map<std::string, Found> names_;  // lower-case resref
    std::array<std::vector<std::string>, kBlueprintKindCount> byKind_;  // lower-case
    std::array<PairIndex, kBlueprintKindCount> pairs_;
    // Per kind: the characters its names use, sorted, for spelling out the
    // names one edit away from a wanted one.
    std::array<std::string, kBlueprintKindCount> alphabets_;
    std::size_t size_ = 0;
};

}  // namespace lootforge
