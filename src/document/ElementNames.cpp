#include "document/ElementNames.h"

#include <cstddef>
#include <cstring>

#include "resources/AsciiText.h"

namespace lootforge {
namespace {

// Whether the lower-cased name is the literal; the caller has matched the length.
template <std::size_t N>
bool is(const char* lower, const char (&literal)[N]) {
    return std::memcmp(lower, literal, N - 1) == 0;
}

}  // namespace

// Called for every start tag of a file, so it works on a lower-cased copy in
// a small local buffer and compares only with the names of the same length.
Element identifyElement(const char* name) {
    using E = Element;
    char lower[16];  // no element name is longer
    std::size_t length = 0;
    for (; name[length] != '\0'; ++length) {
        if (length == sizeof lower) return E::Unknown;
        lower[length] = toLowerAscii(name[length]);
    }
    switch (length) {
    case 3:
        if (is(lower, "die")) return E::Die;
        break;
    case 4:
        if (is(lower, "name")) return E::Name;
        if (is(lower, "item")) return E::Item;
        if (is(lower, "gold")) return E::Gold;
        if (is(lower, "none")) return E::None;
        break;
    case 5:
        if (is(lower, "count")) return E::Count;
        if (is(lower, "range")) return E::Range;
        if (is(lower, "table")) return E::Table;
        break;
    case 6:
        if (is(lower, "chance")) return E::Chance;
        if (is(lower, "global")) return E::Global;
        if (is(lower, "number")) return E::Number;
        break;
    case 7:
        if (is(lower, "command")) return E::Command;
        if (is(lower, "profile")) return E::Profile;
        break;
    case 8:
        if (is(lower, "tableref")) return E::TableRef;
        if (is(lower, "modifier")) return E::Modifier;
        if (is(lower, "specific")) return E::Specific;
        break;
    case 9:
        if (is(lower, "tabletype")) return E::TableType;
        if (is(lower, "encounter")) return E::Encounter;
        if (is(lower, "placeable")) return E::Placeable;
        break;
    case 10:
        if (is(lower, "multiplier")) return E::Multiplier;
        break;
    case 11:
        if (is(lower, "respawntype")) return E::RespawnType;
        if (is(lower, "respawntime")) return E::RespawnTime;
        if (is(lower, "respawnname")) return E::RespawnName;
        break;
    case 13:
        if (is(lower, "treasuretable")) return E::TreasureTable;
        break;
    case 14:
        if (is(lower, "lootforge-data")) return E::Root;
        if (is(lower, "deathopenspawn")) return E::DeathOpenSpawn;
        if (is(lower, "deathopensound")) return E::DeathOpenSound;
        break;
    case 15:
        if (is(lower, "deathopendamage")) return E::DeathOpenDamage;
        break;
    default:
        break;
    }
    return E::Unknown;
}

}  // namespace lootforge
