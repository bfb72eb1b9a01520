#include "document/ElementNames.h"

#include <cstring>
#include <iterator>

namespace lootforge {
namespace {

// Indexed by Element.
constexpr std::string_view kNames[] = {
    {},
    "lootforge-data",
    "Table",
    "Name",
    "Command",
    "Global",
    "Number",
    "TableType",
    "TableRef",
    "Gold",
    "Item",
    "None",
    "Encounter",
    "Placeable",
    "Profile",
    "Chance",
    "Count",
    "Range",
    "Die",
    "Multiplier",
    "Modifier",
    "Specific",
    "RespawnType",
    "RespawnTime",
    "RespawnName",
    "DeathOpenSpawn",
    "DeathOpenSound",
    "DeathOpenDamage",
    "TreasureTable",
};
static_assert(std::size(kNames) == static_cast<std::size_t>(Element::TreasureTable) + 1);

constexpr unsigned char lowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(static_cast<unsigned char>(a[i])) != lowerAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

Element identifyElement(const char* name) {
    const std::string_view n(name, std::strlen(name));
    for (std::size_t i = 1; i < std::size(kNames); ++i) {
        if (kNames[i].size() == n.size() && equalsIgnoreCase(kNames[i], n))
            return static_cast<Element>(i);
    }
    return Element::Unknown;
}

}  // namespace lootforge
