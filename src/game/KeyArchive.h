#pragma once
// KeyArchive: the game's key file (KEY V1), its tables held in memory, and the BIF
// files it indexes. Finds a resource by resref and type and reads its bytes
// from the BIF that holds it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/BifFile.h"
#include "game/ByteReader.h"

namespace lootforge {

// One entry of the key table.
struct KeyEntry {
    std::size_t index = 0;       // position in the key table
    std::string resref;          // as stored, up to its first zero byte
    std::uint16_t type = 0;
    std::uint32_t resourceId = 0;

    // Bits 31 to 20: which BIF; bits 19 to 0: which entry of its table.
    std::uint32_t bifIndex() const { return resourceId >> 20; }
    std::uint32_t variableIndex() const { return resourceId & 0xFFFFFu; }
};

// Whether a BIF name from a key file stays inside the game folder: a
// relative name of one or more parts, separated by '\\' or '/', none of them
// "..", nor a part of only dots and blanks that Windows would read as "..".
// An empty name, a leading separator (a root or a network share) and a ':'
// (a drive, or a stream of a file) are refused too.
bool isBifNameInside(std::string_view name);

class KeyArchive {
public:
    static constexpr std::size_t kHeaderSize = 24;
    static constexpr std::size_t kFileEntrySize = 12;
    static constexpr std::size_t kKeyEntrySize = 22;
    // The most bytes a key file's tables and names may take: room for the
    // tables of millions of resources, which no game has.
    static constexpr std::uint64_t kMaxTableBytes = 64u << 20;

    // Discards any previous contents and reads the key file: the parts its
    // header and file table name, never more than kMaxTableBytes. The BIF names
    // of its file table are relative to `gameFolder` (ending with a
    // separator); when it is empty, to the key file's own folder. Fails,
    // leaving the archive empty, when the file cannot be read or its file
    // table or key table does not lie inside it.
    bool load(const std::string& path, const std::string& gameFolder = {});
    bool isLoaded() const { return loaded_; }
    void clear();

    const std::string& path() const { return path_; }
    std::uint32_t bifCount() const { return bifCount_; }
    std::uint32_t keyCount() const { return keyCount_; }
    // How many bytes of the key file are held in memory.
    std::size_t bytesHeld() const { return block_.size(); }

    // Entry number `index` of the key table; nothing beyond its end.
    std::optional<KeyEntry> entry(std::size_t index) const;
    // The first entry in key-table order with this type and resref.
    std::optional<KeyEntry> find(std::string_view resref, std::uint16_t type) const;
    // The entry's bytes, read from its BIF (whose table is loaded on first use).
    std::optional<ResourceBlock> read(const KeyEntry& entry);
    std::optional<ResourceBlock> readResource(std::string_view resref, std::uint16_t type);

    // The path of BIF `bifIndex`: the game folder followed by the name the
    // file table gives. Nothing when the name could lead outside the game
    // folder (see isBifNameInside): such a BIF counts as missing.
    std::optional<std::string> bifPath(std::uint32_t bifIndex) const;

private:
    bool loaded_ = false;
    std::string path_;
    std::string gameFolder_;
    ResourceBlock block_;
    std::uint32_t bifCount_ = 0;
    std::uint32_t keyCount_ = 0;
    std::uint32_t fileTableOffset_ = 0;
    std::uint32_t keyTableOffset_ = 0;
    std::vector<std::unique_ptr<BifFile>> bifs_;
};

}  // namespace lootforge
