#pragma once
// ErfArchive: a module file (ERF V1.0 layout). Only the first 32 bytes of its
// header, its key list and its resource list are read; resource bytes are
// read per request.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/ByteReader.h"

namespace lootforge {

// One entry of the key list with its paired resource entry.
struct ErfEntry {
    std::size_t index = 0;        // position in the key list
    std::string resref;           // as stored, up to its first zero byte
    std::uint32_t typeWord = 0;   // resource type and reserved word, as one u32
    std::uint32_t offset = 0;     // where the bytes start in the module file
    std::uint32_t size = 0;
};

class ErfArchive {
public:
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr std::size_t kKeyEntrySize = 24;
    static constexpr std::size_t kResourceEntrySize = 8;

    // Discards any previous contents and reads the two lists. Fails, leaving
    // the archive empty, when the file cannot be opened or read, or a list
    // does not lie inside the file.
    bool open(const std::string& path);
    bool isOpen() const { return open_; }
    void close();

    const std::string& path() const { return path_; }
    std::uint32_t entryCount() const { return entryCount_; }

    // Entry number `index` of the lists; nothing beyond their end.
    std::optional<ErfEntry> entry(std::size_t index) const;
    // The first entry in list order whose type word equals `type` (so the
    // reserved word must be 0) and whose resref matches.
    std::optional<ErfEntry> find(std::string_view resref, std::uint32_t type) const;
    std::optional<ResourceBlock> read(const ErfEntry& entry) const;
    std::optional<ResourceBlock> readResource(std::string_view resref, std::uint32_t type) const;

private:
    bool open_ = false;
    std::string path_;
    std::array<std::uint8_t, kHeaderSize> header_{};
    std::uint32_t entryCount_ = 0;
    ResourceBlock keyList_;
    ResourceBlock resourceList_;
};

}  // namespace lootforge
