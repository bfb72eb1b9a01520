/*
 * Answers the questions that finding the installed game raises: where it may be installed, what
 * its ini file says and which files a folder holds. The base class does the ini reading and folder
 * listing with the standard library. The Windows class replaces the ini reading and the module
 * listing with system calls and adds the registry; the POSIX class inherits them and supplies only
 * the folders. The objects hold no state, so calls may come in any order, and missing things come
 * back as empty results.
 */
#include "platform/GamePlatform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "resources/AsciiText.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace lootforge::platform {
namespace fs = std::filesystem;

namespace {

// Buffers of the classic game's registry and ini values hold 260 bytes,
// terminator included.
constexpr std::size_t kValueCapacity = 260;

// Returns a view into the caller's text, which must outlive it. For "\t Location \r" the first
// kept index is 2 and the last 9, giving 8 characters; a text of blanks alone gives an empty view.
std::string_view trimBlanks(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(blanks);
    return text.substr(begin, end - begin + 1);
}

// Unset and empty variables both come back as an empty string, so callers need a single test.
std::string environment(const char* name) {
#if defined(_WIN32)
    char buffer[1024];
    DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    // When the value fits, the call returns its length without the terminator; when it does not,
    // the size needed including it. A value of 1023 bytes is therefore kept, and one of 1024
    // reports 1025 and counts as unset.
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

}  // namespace

char GamePlatform::separator() const {
    // On Windows the constant is a wide character; the backslash survives the narrowing.
    return static_cast<char>(fs::path::preferred_separator);
}

std::string GamePlatform::iniValue(const std::string& iniPath, const std::string& section,
                                   const std::string& key) {
    // Binary mode leaves the carriage return of CRLF lines in place; trimBlanks takes it off.
    std::ifstream in(iniPath, std::ios::binary);
    if (!in) return {};
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        std::string_view text = trimBlanks(line);
        if (text.empty() || text[0] == ';') continue;
        if (text[0] == '[') {
            std::size_t close = text.find(']');
            // For "[ Alias ]" the bracket closes at 8, so the 7 characters from 1 are trimmed to
            // "Alias". Any line that begins with a bracket ends the section before it, even when
            // its closing bracket is missing.
            inSection = close != std::string_view::npos &&
                        equalsIgnoringAsciiCase(trimBlanks(text.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        // The first equals sign divides key from value, so a value may contain more of them. The
        // first matching key wins.
        std::size_t equals = text.find('=');
        if (equals == std::string_view::npos || !equalsIgnoringAsciiCase(trimBlanks(text.substr(0, equals)), key))
            continue;
        std::string_view value = trimBlanks(text.substr(equals + 1));
        // One matching pair of quotes goes, and blanks inside it stay. The size test keeps a lone
        // quote from being taken for both ends of a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Cut after the quotes are gone, so that they do not count towards the 259 bytes.
        if (value.size() > kValueCapacity - 1) value = value.substr(0, kValueCapacity - 1);
        return std::string(value);
    }
    return {};
}

std::vector<std::string> GamePlatform::moduleFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An empty path names no folder to iterate, so it is turned into the current one.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        // The length test must come first: for a shorter name the subtraction would wrap round and
        // substr would throw. Only the name is tested, so a folder ending in ".mod" is listed too.
        if (name.size() >= 4 && equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".mod"))
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> GamePlatform::folderFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        // Links are followed, so a link to a regular file counts. An entry that cannot be examined
        // is skipped without ending the listing.
        if (entry.is_regular_file(typeError)) names.push_back(entry.path().filename().string());
    }
    return names;
}

namespace {

#if defined(_WIN32)

class WindowsGamePlatform : public GamePlatform {
public:
    std::optional<std::string> registryGameFolder() override {
        // The classic game's installer is a 32-bit program: on 64-bit Windows
        // its value sits in the registry's 32-bit view (WOW6432Node), which
        // a 64-bit build must ask for; a 32-bit build sees that view anyway.
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\BioWare\\NWN\\Neverwinter", 0,
                          KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
            return std::nullopt;
        char buffer[kValueCapacity] = {};
        // Capacity on the way in, number of bytes stored on the way out.
        DWORD size = sizeof buffer;
        DWORD type = 0;
        LONG status = RegQueryValueExA(key, "Location", nullptr, &type,
                                       reinterpret_cast<BYTE*>(buffer), &size);
        // Closed before the result is judged, so that neither return leaves the key open.
        RegCloseKey(key);
        // A missing value, one that does not fit and any type but REG_SZ
        // (REG_EXPAND_SZ included) leave the game unlocated.
        if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
        // The registry may hold a string without its terminator. The zeroed buffer ends a shorter
        // one, and this line ends one that fills all 260 bytes.
        buffer[kValueCapacity - 1] = '\0';
        return std::string(buffer);
    }

    std::vector<std::string> candidateGameFolders() override {
        std::vector<std::string> folders;
        for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles"}) {
            std::string base = environment(variable);
            // Without its base a candidate would start at the root of the current drive. A 32-bit
            // build on 64-bit Windows finds the same folder under both variables, so the list may
            // hold duplicates.
            if (base.empty()) continue;
            folders.push_back(base + "\\Steam\\steamapps\\common\\Neverwinter Nights");
            folders.push_back(base + "\\GOG Galaxy\\Games\\Neverwinter Nights Enhanced Edition");
            folders.push_back(base + "\\Beamdog Library\\00829");
        }
        folders.push_back("C:\\GOG Games\\Neverwinter Nights Enhanced Edition");
        std::string home = environment("USERPROFILE");
        if (!home.empty()) folders.push_back(home + "\\Beamdog Library\\00829");
        return folders;
    }

    std::optional<std::string> userModulesFolder() override {
        std::string home = environment("USERPROFILE");
        if (home.empty()) return std::nullopt;
        return home + "\\Documents\\Neverwinter Nights\\modules";
    }

    std::string iniValue(const std::string& iniPath, const std::string& section,
                         const std::string& key) override {
        char buffer[kValueCapacity] = {};
        // The call cuts the value to 259 bytes and terminates it; the empty default stands for a
        // missing file, section or key. A path without a folder would be looked up in the Windows
        // directory.
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, sizeof buffer,
                                 iniPath.c_str());
        return std::string(buffer);
    }

    std::vector<std::string> moduleFiles(const std::string& folder) override {
        std::vector<std::string> names;
        // The folder is joined as it stands, so it must end in a separator: "C:\nwn\modules" would
        // search C:\nwn for names beginning with "modules". An empty folder searches the current
        // one.
        std::string pattern = folder + "*.mod";
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA(pattern.c_str(), &data);
        // No match is reported this way as well, and gives an empty list. Otherwise the first name
        // is already in data, hence the loop that tests at its end.
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            names.emplace_back(data.cFileName);
        } while (FindNextFileA(find, &data));
        FindClose(find);
        return names;
    }
};

#else

class PosixGamePlatform : public GamePlatform {
public:
    std::optional<std::string> registryGameFolder() override { return std::nullopt; }

    std::vector<std::string> candidateGameFolders() override {
        std::vector<std::string> folders;
        std::string home = environment("HOME");
        // Without HOME the list is empty, entries that do not depend on it included.
        if (home.empty()) return folders;
#if defined(__APPLE__)
        const std::string support = home + "/Library/Application Support";
        folders.push_back(support + "/Steam/steamapps/common/Neverwinter Nights");
        folders.push_back(support + "/Beamdog Client/00829");
        folders.push_back(home + "/Beamdog Library/00829");
        folders.push_back("/Applications/Neverwinter Nights Enhanced Edition");
#else
        std::string data = environment("XDG_DATA_HOME");
        // The XDG default for an unset or empty variable; userModulesFolder applies the same rule,
        // so both look under one data folder.
        if (data.empty()) data = home + "/.local/share";
        folders.push_back(data + "/Steam/steamapps/common/Neverwinter Nights");
        folders.push_back(home + "/.steam/steam/steamapps/common/Neverwinter Nights");
        folders.push_back(home + "/.steam/debian-installation/steamapps/common/Neverwinter Nights");
        // Steam installed as a Flatpak keeps its data under a home of its own.
        folders.push_back(home +
                          "/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/"
                          "Neverwinter Nights");
        folders.push_back(home + "/GOG Games/Neverwinter Nights Enhanced Edition/game");
        folders.push_back(home + "/GOG Games/Neverwinter Nights Enhanced Edition");
        folders.push_back(data + "/Beamdog Client/00829");
        folders.push_back(home + "/Beamdog Library/00829");
#endif
        return folders;
    }

    std::optional<std::string> userModulesFolder() override {
        std::string home = environment("HOME");
        if (home.empty()) return std::nullopt;
#if defined(__APPLE__)
        return home + "/Documents/Neverwinter Nights/modules";
#else
        std::string data = environment("XDG_DATA_HOME");
        if (data.empty()) data = home + "/.local/share";
        // With HOME at /home/u and no XDG_DATA_HOME this gives /home/u/.local/share/Neverwinter
        // Nights/modules.
        return data + "/Neverwinter Nights/modules";
#endif
    }
};

#endif

}  // namespace

// The system classes are local to these sources, so callers get them only through here, and own
// the result.
std::unique_ptr<GamePlatform> makeSystemGamePlatform() {
#if defined(_WIN32)
    return std::make_unique<WindowsGamePlatform>();
#else
    return std::make_unique<PosixGamePlatform>();
#endif
}

}  // namespace lootforge::platform
