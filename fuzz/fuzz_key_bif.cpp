// Fuzz target: a key file and the one BIF it names (data\a.bif), read through
// KeyArchive. Input: two files joined as FuzzSupport.h describes.

#include <algorithm>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/KeyArchive.h"
#include "game/Palette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lootforge;
    auto [keyBytes, bifBytes] = fuzz::splitInput(data, size);
    std::string keyPath = fuzz::writeScratch("chitin.key", keyBytes);
    fuzz::writeScratch("data/a.bif", bifBytes);

    KeyArchive archive;
    if (!archive.load(keyPath)) return 0;
    archive.readResource(standardPaletteName(PaletteKind::Items), kPaletteResourceType);
    const std::size_t reads = std::min<std::size_t>(archive.keyCount(), 32);
    for (std::size_t i = 0; i < reads; ++i) {
        auto entry = archive.entry(i);
        if (!entry) continue;
        // Only BIFs inside the scratch folder: a name climbing out of it
        // would read whatever files the machine has.
        auto path = archive.bifPath(entry->bifIndex());
        if (!path || path->find("..") != std::string::npos) continue;
        archive.read(*entry);
    }
    return 0;
}
