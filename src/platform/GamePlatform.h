#pragma once
// GamePlatform: what finding the installed game needs from the system. One
// implementation per system comes from makeSystemGamePlatform(); tests pass
// their own to point discovery at a folder they built.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lootforge::platform {

class GamePlatform {
public:
    virtual ~GamePlatform() = default;

    // The folder separator that game paths are joined with.
    virtual char separator() const;

    // The "Location" value (REG_SZ, fitting 260 bytes with its terminator)
    // under HKLM\SOFTWARE\BioWare\NWN\Neverwinter, where the classic game
    // records itself. Nothing on systems without that registry.
    virtual std::optional<std::string> registryGameFolder() = 0;

    // The usual install folders of the Enhanced Edition (Steam, GOG, Beamdog)
    // on this system, most likely first. They need not exist.
    virtual std::vector<std::string> candidateGameFolders() = 0;

    // The user's own modules folder of the Enhanced Edition, when the system
    // has one; it need not exist.
    virtual std::optional<std::string> userModulesFolder() = 0;

    // The value of key `key` in section `section` of the ini file, as
    // GetPrivateProfileString reads it (names compared without regard to
    // case, surrounding blanks and quotes removed, at most 259 bytes); empty
    // when the file, section or key is missing.
    virtual std::string iniValue(const std::string& iniPath, const std::string& section,
                                 const std::string& key);

    // The names (no folder) of the entries of `folder` that end in ".mod",
    // compared without regard to case. An empty folder means the current one.
    virtual std::vector<std::string> moduleFiles(const std::string& folder);

    // The names (no folder) of the regular files in `folder`; empty when it
    // cannot be listed.
    virtual std::vector<std::string> folderFiles(const std::string& folder);
};

// The implementation for the system the program runs on.
std::unique_ptr<GamePlatform> makeSystemGamePlatform();

}  // namespace lootforge::platform
