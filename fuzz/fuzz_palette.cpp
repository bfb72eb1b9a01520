// Fuzz target: a GFF palette and a talk table, built into a palette tree.
// Input: two files joined as FuzzSupport.h describes (palette, talk table).

#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "game/GffReader.h"
#include "game/PaletteTree.h"
#include "game/TalkTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lootforge;
    auto [gffBytes, tlkBytes] = fuzz::splitInput(data, size);
    TalkTable talk;
    talk.loadFromMemory(ResourceBlock(tlkBytes.begin(), tlkBytes.end()));
    GffReader reader(ResourceBlock(gffBytes.begin(), gffBytes.end()));
    auto tree = buildPaletteTree(reader, talk, "nw_wswls001");
    if (!tree) return 0;
    // Touch every node, without recursion.
    std::size_t total = 0;
    std::vector<const PaletteNode*> pending;
    for (const PaletteNode& root : tree->roots) pending.push_back(&root);
    while (!pending.empty()) {
        const PaletteNode* node = pending.back();
        pending.pop_back();
        total += node->label.size() + node->resref.size();
        for (const PaletteNode& child : node->children) pending.push_back(&child);
    }
    if (const PaletteNode* match = tree->match()) total += match->label.size();
    return total == static_cast<std::size_t>(-1) ? 1 : 0;
}
