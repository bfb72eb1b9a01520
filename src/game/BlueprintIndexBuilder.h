#pragma once
// Building the blueprint index of one module: where the game looks (the
// module, the haks its module.ifo lists, the override folders, the key
// files) and reading the names and types each place holds, never the
// resources themselves.

#include <string>
#include <vector>

#include "game/BlueprintIndex.h"
#include "game/ByteReader.h"

namespace lootforge {

class GameInstall;
namespace platform {
class GamePlatform;
}

// The places the game searches, in its order.
struct BlueprintSearchPath {
    std::string modulePath;                    // empty: no module
    std::vector<std::string> hakFolders;       // each ends with a separator
    std::vector<std::string> overrideFolders;  // each ends with a separator
    std::vector<std::string> keyFiles;
    std::string gameFolder;                    // empty: no game
};

// The search path of a located game (the user's folders first for the
// Enhanced Edition: its haks and override, then the game's own; every key
// file in the game folder, or in its data folder for the Enhanced Edition,
// the main one first) with `modulePath`, which may be empty. Without a game
// the haks are looked for in the hak folder beside the module's folder.
BlueprintSearchPath blueprintSearchPath(const GameInstall* game, const std::string& modulePath,
                                        platform::GamePlatform& platform);

struct BlueprintIndexResult {
    BlueprintIndex index;
    // Things the user should know: a listed hak that is not there, a key
    // file that could not be read.
    std::vector<std::string> warnings;
    // Set when the module cannot be read as a module (no ERF, or no
    // module.ifo in it); the index then holds only the game's blueprints.
    std::string moduleError;
};

BlueprintIndexResult buildBlueprintIndex(const BlueprintSearchPath& path, platform::GamePlatform& platform);

// The hak names a module.ifo lists (Mod_HakList, else the older single
// Mod_Hak), in its order; nothing when `ifo` is not a readable GFF.
std::vector<std::string> moduleHakNames(ResourceBlock ifo);

}  // namespace lootforge
