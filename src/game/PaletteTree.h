#pragma once
// The palette as a tree of categories and blueprints, built from a palette's
// GFF structs with the talk table giving the names of standard entries.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lootforge {

class GffReader;
class TalkTable;

struct PaletteNode {
    std::string label;       // the name, then " [resref]" when there is a resref
    std::string resref;      // empty when the struct has none
    bool blueprint = true;   // false for a category (a struct with a LIST field)
    std::vector<PaletteNode> children;
};

struct PaletteTree {
    std::vector<PaletteNode> roots;
    // Where the preselected node sits: its position among the roots, then
    // among the children at each level below. Empty without a match.
    std::vector<std::size_t> matchPath;

    // The preselected node, or null.
    const PaletteNode* match() const;
};

// Limits on what a palette may make. Nesting deeper than kMaxPaletteDepth
// levels, or more nodes than the palette has structs (which only structs
// listed in several places can cause), means the data is not a palette.
inline constexpr std::size_t kMaxPaletteDepth = 256;

// Builds the tree. Roots are the structs other than the top-level one that
// have a LIST field of list type and appear in no other struct's such list.
// Each node takes its name from STRREF (a talk-table text) or NAME, whichever
// comes later, its resref from RESREF, each cut to 63 bytes, and its children
// from its LIST field. A list entry naming a struct that is already being
// built above it is skipped, so a list that leads back never loops. The node
// whose resref equals `wanted` without regard to case, the last such in
// pre-order, becomes the match.
//
// Nothing when the reader is not valid, the nesting is too deep, the tree
// would hold more nodes than the palette has structs, or walking the palette
// would take more steps than its size justifies.
std::optional<PaletteTree> buildPaletteTree(const GffReader& reader, const TalkTable& talkTable,
                                            std::string_view wanted);

}  // namespace lootforge
