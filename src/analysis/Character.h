#pragma once
// The character a table's code is run for: what the script's tests on g_oA see.

#include <vector>

namespace lootforge {

struct ClassLevel {
    int classIndex = 0;  // row of the class list
    int level = 0;
};

struct Character {
    // False for an object that is not a creature (a container opened by
    // nobody in particular): no race, no hit dice, no classes, no feats.
    bool creature = true;
    int race = 0;                        // row of the race list; 0 matches only "Any"
    int hitDice = 0;
    std::vector<ClassLevel> classes;     // positions 1 to 3, in order
    std::vector<int> weaponFocus;        // rows of the weapon-focus list
    std::vector<int> armorProficiency;   // rows of the armour-proficiency list
    int specific = 0;                    // g_nS at the call: 0 generic, else specific
    int modifier = 0;                    // g_nM at the call
};

}  // namespace lootforge
