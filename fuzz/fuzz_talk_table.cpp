// Fuzz target: a talk table and the texts of a range of string references.

#include <cstdint>

#include "game/TalkTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lootforge;
    TalkTable talk;
    if (!talk.loadFromMemory(ResourceBlock(data, data + size))) return 0;
    std::size_t total = 0;
    for (std::uint32_t strref = 0; strref < 64; ++strref) total += talk.text(strref).size();
    for (std::uint32_t strref : {0x00FFFFFFu, 0x01000000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
        total += talk.text(strref).size();
    return total > 68 * 63 ? 1 : 0;
}
