#pragma once
// TalkTable: the game's talk table (TLK V3.0), its entries and texts held in
// memory. Turns a string reference into its text, cut to 63 bytes.

#include <cstdint>
#include <string>

#include "game/ByteReader.h"

namespace lootforge {

class TalkTable {
public:
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kEntrySize = 40;
    static constexpr std::size_t kMaxText = 63;
    // The most bytes of a talk table that are read: many times the game's
    // own, whose texts are far shorter than the bound.
    static constexpr std::uint64_t kMaxBytes = 256u << 20;

    // Discards any previous contents and reads the file: its entries and
    // the texts they name, never more than kMaxBytes. Fails when it cannot
    // be read or is shorter than the header.
    bool load(const std::string& path);
    // As load, with the file's bytes already in memory.
    bool loadFromMemory(ResourceBlock block, const std::string& path = {});
    bool isLoaded() const { return loaded_; }
    void clear();

    const std::string& path() const { return path_; }
    // How many bytes of the file are held in memory.
    std::size_t bytesHeld() const { return block_.size(); }

    // The text of string reference `strref`: at most 63 bytes, copied as
    // stored. Empty when the table is not loaded, the reference is beyond the
    // table, the size is negative, or the text does not lie inside the file.
    std::string text(std::uint32_t strref) const;

private:
    bool loaded_ = false;
    std::string path_;
    ResourceBlock block_;
    std::uint32_t stringEntriesOffset_ = 0;
};

}  // namespace lootforge
