#pragma once
// File access of the game readers. A game file is opened for one step and
// closed before the step returns; every read is checked against the file's
// size before any memory is allocated for it.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "game/ByteReader.h"

namespace lootforge {

// The game names files with backslashes (data\templates.bif, .\modules).
// Where the system separates folders with '/', the backslashes become '/'
// and, when that exact path does not exist, each missing part is looked up
// case-insensitively in its folder. Elsewhere the path is returned unchanged.
std::string resolveGamePath(const std::string& path);

// True when `path` (resolved as above) names an existing regular file.
bool gameFileExists(const std::string& path);

class GameFile {
public:
    // Opens a regular file for reading; directories, devices and pipes are
    // refused, so a damaged name never blocks or reads endlessly.
    bool open(const std::string& path);
    bool isOpen() const { return in_.is_open(); }
    std::uint64_t size() const { return size_; }

    // `count` bytes at `offset`; nothing when they do not lie inside the
    // file, the memory cannot be had or the read comes up short.
    std::optional<ResourceBlock> readAt(std::uint64_t offset, std::uint64_t count);

    void close();

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// The whole file in one block, or nothing when it cannot be opened or read.
std::optional<ResourceBlock> readWholeGameFile(const std::string& path);

}  // namespace lootforge
