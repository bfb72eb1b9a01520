/*
 * Finds the game folder once, loads the key archive and talk table from it, and works out where
 * the modules lie. Readiness depends on those two loads, not on the folder being found. The folder
 * stays set even when a load fails, so a later locate() only reports the state. Listing modules
 * and building a module's path both work from the folder list that loading leaves behind, and read
 * the disk again on each call.
 */
#include "game/GameInstall.h"

#include <algorithm>

#include "game/GameFile.h"
#include "platform/GamePlatform.h"

namespace lootforge {

namespace {

// Relative paths inside a game folder, written with the separator `sep`.
std::string inFolder(const std::string& folder, std::string relative, char sep) {
    // Callers write '/', which suits both systems; only the relative part is converted, and
    // `folder` must already end in a separator.
    std::replace(relative.begin(), relative.end(), '/', sep);
    return folder + relative;
}

bool holdsKeyFile(const std::string& folder, char sep) {
    return gameFileExists(inFolder(folder, "chitin.key", sep)) ||
           gameFileExists(inFolder(folder, "data/nwn_base.key", sep));
}

bool byteLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Where char is signed, comparing the plain values would put bytes from 0x80 up before
            // 'A'.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

}  // namespace

// platform_ is never null after this, which is why the other methods use it unchecked.
GameInstall::GameInstall(std::unique_ptr<platform::GamePlatform> platform)
    : platform_(platform ? std::move(platform) : platform::makeSystemGamePlatform()) {}

// Defined here because the header only declares GamePlatform, and unique_ptr needs the complete
// type to delete it.
GameInstall::~GameInstall() = default;

std::optional<std::string> GameInstall::findGameFolder() {
    const char sep = platform_->separator();
    // The classic game folder is taken as it is: the value followed by one
    // separator, even when it already ends in one.
    if (auto location = platform_->registryGameFolder()) return *location + sep;
    if (!gameFolderSetting_.empty()) {
        std::string folder = gameFolderSetting_ + sep;
        if (holdsKeyFile(folder, sep)) return folder;
    }
    for (const std::string& candidate : platform_->candidateGameFolders()) {
        std::string folder = candidate + sep;
        if (holdsKeyFile(folder, sep)) return folder;
    }
    return std::nullopt;
}

bool GameInstall::locate() {
    if (gameFolder_.empty()) {
        if (auto folder = findGameFolder()) loadFrom(*folder);
    }
    return isReady();
}

void GameInstall::loadFrom(const std::string& folder) {
    const char sep = platform_->separator();
    gameFolder_ = folder;

    std::string keyPath = inFolder(folder, "chitin.key", sep);
    std::string eeKeyPath = inFolder(folder, "data/nwn_base.key", sep);
    // chitin.key wins when both key files exist. With neither, keyPath stays at chitin.key and the
    // flag stays false.
    enhancedEdition_ = !gameFileExists(keyPath) && gameFileExists(eeKeyPath);
    if (enhancedEdition_) keyPath = eeKeyPath;
    std::string tlkPath = inFolder(folder, "dialog.tlk", sep);
    if (!gameFileExists(tlkPath)) {
        std::string eeTlkPath = inFolder(folder, "lang/en/data/dialog.tlk", sep);
        if (gameFileExists(eeTlkPath)) tlkPath = eeTlkPath;
    }

    // A failed load leaves its object empty and does not stop the other.
    if (busy_) busy_(true);
    // The folder is passed along because the Enhanced Edition's key file lies in data/, while its
    // BIF names start from the game folder.
    keyArchive_.load(keyPath, folder);
    talkTable_.load(tlkPath);
    if (busy_) busy_(false);

    moduleFolders_.clear();
    std::string alias = platform_->iniValue(folder + "nwn.ini", "Alias", "Modules");
    // The alias folder goes in before the user's folder, and modulePath() prefers the earlier one
    // when both hold a module.
    if (!alias.empty()) moduleFolders_.push_back(folder + alias + sep);
    if (enhancedEdition_) {
        if (auto user = platform_->userModulesFolder()) moduleFolders_.push_back(*user + sep);
    }
}

std::vector<std::string> GameInstall::moduleNames() const {
    std::vector<std::string> names;
    if (moduleFolders_.empty()) {
        names = platform_->moduleFiles(std::string());
    } else {
        for (const std::string& folder : moduleFolders_) {
            std::vector<std::string> found = platform_->moduleFiles(resolveGamePath(folder));
            names.insert(names.end(), found.begin(), found.end());
        }
    }
    std::sort(names.begin(), names.end(), byteLess);
    // unique() drops only neighbouring duplicates, so the sort must come first. It removes the
    // second copy of a name that both folders hold.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string GameInstall::modulePath(const std::string& name) const {
    if (moduleFolders_.empty()) return name;
    for (const std::string& folder : moduleFolders_) {
        if (gameFileExists(folder + name)) return folder + name;
    }
    // front() exists here because an empty list returned above.
    return moduleFolders_.front() + name;
}

}  // namespace lootforge
