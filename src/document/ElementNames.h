#pragma once
// The element names of the document file and their case-insensitive lookup.
// Names are recognised once per tag; each reader then checks the result
// against the set of elements it accepts.

#include <cstdint>
#include <initializer_list>

namespace lootforge {

enum class Element : std::uint8_t {
    Unknown = 0,
    Root,  // lootforge-data
    Table,
    Name,
    Command,
    Global,
    Number,
    TableType,
    TableRef,
    Gold,
    Item,
    None,
    Encounter,
    Placeable,
    Profile,
    Chance,
    Count,
    Range,
    Die,
    Multiplier,
    Modifier,
    Specific,
    RespawnType,
    RespawnTime,
    RespawnName,
    DeathOpenSpawn,
    DeathOpenSound,
    DeathOpenDamage,
    TreasureTable,
};

// The element a tag name stands for, ignoring the case of its ASCII letters
// (every other byte must match exactly); Element::Unknown for any other name.
Element identifyElement(const char* name);

// A set of elements, one bit per element.
using ElementSet = std::uint32_t;

constexpr ElementSet elementSet(std::initializer_list<Element> elements) {
    ElementSet set = 0;
    for (Element e : elements) set |= ElementSet{1} << static_cast<unsigned>(e);
    return set;
}

constexpr bool contains(ElementSet set, Element e) {
    return e != Element::Unknown && (set >> static_cast<unsigned>(e)) & 1u;
}

}  // namespace lootforge
