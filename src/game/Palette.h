#pragma once
// Blueprint palettes: which palette resource holds the blueprints of a kind,
// and loading it from the game's key archive or from a module file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/ByteReader.h"

namespace lootforge {

class KeyArchive;

inline constexpr std::uint16_t kPaletteResourceType = 2030;

enum class PaletteKind { Items, Creatures, Placeables };

// "itempalstd", "creaturepalstd", "placeablepalstd": the game's own palettes.
std::string_view standardPaletteName(PaletteKind kind);
// "itempalcus", "creaturepalcus", "placeablepalcus": a module's palettes.
std::string_view customPaletteName(PaletteKind kind);

// Where a palette comes from: the game's key archive, or a module file.
struct PaletteSource {
    static PaletteSource game() { return PaletteSource{}; }
    static PaletteSource module(std::string path) {
        PaletteSource source;
        source.fromGame = false;
        source.modulePath = std::move(path);
        return source;
    }

    bool fromGame = true;
    std::string modulePath;
};

// The palette's bytes: the standard palette read through the key archive, or
// the custom palette of the module (opened for this one read). Nothing when
// the module cannot be opened, the palette is not there or a read fails.
std::optional<ResourceBlock> loadPalette(PaletteKind kind, const PaletteSource& source,
                                         KeyArchive& keyArchive);

}  // namespace lootforge
