#pragma once
// The game's eleven standard treasure categories.

#include <array>
#include <string_view>

namespace lootforge {

struct StandardCategory {
    const char* constant;   // script constant, e.g. TREASURE_LOW
    const char* tableName;  // e.g. nw_low
    int number;
};

inline constexpr std::array<StandardCategory, 11> kStandardCategories{{
    {"TREASURE_LOW", "nw_low", 1},
    {"TREASURE_MEDIUM", "nw_med", 2},
    {"TREASURE_HIGH", "nw_high", 3},
    {"TREASURE_BOSS", "nw_boss", 4},
    {"TREASURE_BOOK", "nw_book", 5},
    {"TREASURE_FEAT", "nw_feat", 11},
    {"TREASURE_NPC_LOW", "nw_npc_low", 12},
    {"TREASURE_NPC_MEDIUM", "nw_npc_med", 13},
    {"TREASURE_NPC_HIGH", "nw_npc_high", 14},
    {"TREASURE_NPC_BOSS", "nw_npc_boss", 15},
    {"TREASURE_NONE", "nw_none", 16},
}};

// The row whose table name equals `name` exactly (case-sensitive), or none.
const StandardCategory* findStandardCategory(std::string_view name);

}  // namespace lootforge
