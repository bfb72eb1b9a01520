/*
 * Maps a kind of palette to its resource name and reads that resource, either through the caller's
 * key archive or out of a module opened just for this read.
 */
#include "game/Palette.h"

#include "game/ErfArchive.h"
#include "game/KeyArchive.h"

namespace lootforge {

std::string_view standardPaletteName(PaletteKind kind) {
    switch (kind) {
        case PaletteKind::Items: return "itempalstd";
        case PaletteKind::Creatures: return "creaturepalstd";
        case PaletteKind::Placeables: return "placeablepalstd";
    }
    // Reached only with a value outside the enumeration, as each enumerator returns above; the
    // name is then empty.
    return {};
}

std::string_view customPaletteName(PaletteKind kind) {
    switch (kind) {
        case PaletteKind::Items: return "itempalcus";
        case PaletteKind::Creatures: return "creaturepalcus";
        case PaletteKind::Placeables: return "placeablepalcus";
    }
    return {};
}

std::optional<ResourceBlock> loadPalette(PaletteKind kind, const PaletteSource& source,
                                         KeyArchive& keyArchive) {
    // A game source never looks at `modulePath`.
    if (source.fromGame) return keyArchive.readResource(standardPaletteName(kind), kPaletteResourceType);
    ErfArchive module;
    if (!module.open(source.modulePath)) return std::nullopt;
    return module.readResource(customPaletteName(kind), kPaletteResourceType);
}

}  // namespace lootforge
