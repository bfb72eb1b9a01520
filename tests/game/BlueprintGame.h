#pragma once
// A small game folder and module for the blueprint checks, written with the
// game-file writer:
//   nwn/chitin.key        items nw_it_torch001, nw_it_torch002, nw_it_torch010,
//                         nw_it_gem001, NW_IT_UPPER (stored in capitals);
//                         creatures nw_wolf, nw_orc; placeable plc_chest1;
//                         a palette (not a blueprint) itempalstd
//   nwn/xp1.key           item xp1_ring (an expansion's key)
//   nwn/override/         ovr_sword.UTI, ovr_crate.utp, notes.txt
//   nwn/hak/myhak.hak     item hak_helm, creature hak_troll
//   nwn/modules/quest.mod module.ifo listing the haks myhak and gonehak (not
//                         there); item mod_ring, creature mod_bandit,
//                         placeable mod_barrel
//   nwn/modules/nomodule.mod  an archive without module.ifo
//   nwn/modules/junk.mod      not an archive at all

#include <string>
#include <vector>

#include "TempDir.h"

namespace lootforge::test {

// A module.ifo listing `haks` in Mod_HakList.
std::string buildModuleIfo(const std::vector<std::string>& haks);

// Writes the folder above into `dir`; returns the game folder's path.
std::string writeBlueprintGame(const TempDir& dir);

}  // namespace lootforge::test
