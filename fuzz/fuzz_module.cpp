// Fuzz target: a module file read through ErfArchive.

#include <algorithm>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/ErfArchive.h"
#include "game/Palette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lootforge;
    std::string path = fuzz::writeScratch(
        "fuzz.mod", std::string_view(reinterpret_cast<const char*>(data), size));
    ErfArchive module;
    if (!module.open(path)) return 0;
    // Ask by name as well, so lookups run even for palettes the archive does not hold.
    for (PaletteKind kind : {PaletteKind::Items, PaletteKind::Creatures, PaletteKind::Placeables})
        module.readResource(customPaletteName(kind), kPaletteResourceType);
    // The count comes from the input, so a cap bounds the work of one run: 5 entries give 5 reads,
    // 70000 give 32.
    const std::size_t reads = std::min<std::size_t>(module.entryCount(), 32);
    for (std::size_t i = 0; i < reads; ++i) {
        if (auto entry = module.entry(i)) module.read(*entry);
    }
    return 0;
}
