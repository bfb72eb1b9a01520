#pragma once
// GameInstall: the installed game as the editor sees it, found on first use
// and kept for the rest of the run: the game folder, the folders that hold
// its modules, its key archive and its talk table.
//
// Discovery looks, in this order, at
//  1. the classic game's registry value (Windows): game folder := value + "\";
//  2. the GameFolder setting, when the caller gave one;
//  3. the usual install folders of the Enhanced Edition on this system;
// and takes the first that applies. A folder from 2 or 3 is taken only when it
// holds a key file, so that an unset or wrong one is looked at again later.
// In the game folder the key file is chitin.key, else data/nwn_base.key (the
// Enhanced Edition), whose BIF names are relative to the game folder in both
// cases, and the talk table dialog.tlk, else lang/en/data/dialog.tlk. Modules are in game folder + the [Alias] Modules
// value of nwn.ini, when it is set, and for the Enhanced Edition also in the
// user's modules folder.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/KeyArchive.h"
#include "game/TalkTable.h"

namespace lootforge {

namespace platform {
class GamePlatform;
}

class GameInstall {
public:
    // Uses the system's platform layer when none is given.
    explicit GameInstall(std::unique_ptr<platform::GamePlatform> platform = nullptr);
    ~GameInstall();
    GameInstall(const GameInstall&) = delete;
    GameInstall& operator=(const GameInstall&) = delete;

    // The GameFolder setting: a folder to look at before the usual ones.
    void setGameFolderSetting(std::string folder) { gameFolderSetting_ = std::move(folder); }
    // Called with true before the key file and talk table are read and with
    // false afterwards, so that the editor can show its wait cursor.
    void setBusyHandler(std::function<void(bool)> handler) { busy_ = std::move(handler); }

    // Runs discovery while the game folder is empty, then tells whether the
    // game is ready (key archive and talk table loaded). Once a game folder
    // has been found, discovery never runs again in this run.
    bool locate();
    bool isReady() const { return keyArchive_.isLoaded() && talkTable_.isLoaded(); }

    // The names of the module files in the module folders, sorted by byte
    // value (upper case before lower case), each name once. With no module
    // folder, the current folder is listed. Computed afresh on every call.
    std::vector<std::string> moduleNames() const;
    // The path of module `name`: the first module folder that holds it (the
    // first folder when none does) followed by the name.
    std::string modulePath(const std::string& name) const;

    // Empty until found; ends with a separator.
    const std::string& gameFolder() const { return gameFolder_; }
    // Each ends with a separator; empty when the game has no modules alias and
    // is not the Enhanced Edition.
    const std::vector<std::string>& moduleFolders() const { return moduleFolders_; }
    bool isEnhancedEdition() const { return enhancedEdition_; }

    // The system calls discovery goes through, for readers of the game's
    // other folders.
    platform::GamePlatform& platform() const { return *platform_; }

    KeyArchive& keyArchive() { return keyArchive_; }
    const KeyArchive& keyArchive() const { return keyArchive_; }
    const TalkTable& talkTable() const { return talkTable_; }

private:
    std::optional<std::string> findGameFolder();
    void loadFrom(const std::string& folder);

    std::unique_ptr<platform::GamePlatform> platform_;
    std::string gameFolderSetting_;
    std::function<void(bool)> busy_;
    std::string gameFolder_;
    std::vector<std::string> moduleFolders_;
    bool enhancedEdition_ = false;
    KeyArchive keyArchive_;
    TalkTable talkTable_;
};

}  // namespace lootforge
