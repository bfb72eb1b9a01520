/*
 * Keeps the lists of an ERF file in memory and goes back to the file for resource contents. open()
 * loads the key list and the resource list, which run in parallel: entry i of one belongs to entry
 * i of the other. find() scans the keys, entry() joins both halves, and read() uses the resulting
 * offset and size.
 */
#include "game/ErfArchive.h"

#include <algorithm>

#include "game/GameFile.h"
#include "game/ResRef.h"

namespace lootforge {

bool ErfArchive::open(const std::string& path) {
    close();
    GameFile file;
    if (!file.open(path)) return false;
    auto header = file.readAt(0, kHeaderSize);
    if (!header) return false;
    ByteReader h(*header);
    // These reads cannot come back empty: the header block is exactly 32 bytes and the last field
    // read ends at 28 + 4.
    std::uint32_t count = *h.u32(16);
    std::uint32_t keyListOffset = *h.u32(24);
    std::uint32_t resourceListOffset = *h.u32(28);
    // readAt refuses lists that do not lie inside the file before allocating.
    auto keys = file.readAt(keyListOffset, static_cast<std::uint64_t>(count) * kKeyEntrySize);
    if (!keys) return false;
    auto resources =
        file.readAt(resourceListOffset, static_cast<std::uint64_t>(count) * kResourceEntrySize);
    if (!resources) return false;
    // Members are filled only after every read has succeeded, so a failure above leaves the
    // archive as close() left it.
    std::copy(header->begin(), header->end(), header_.begin());
    entryCount_ = count;
    keyList_ = std::move(*keys);
    resourceList_ = std::move(*resources);
    path_ = path;
    open_ = true;
    return true;
}

void ErfArchive::close() {
    open_ = false;
    path_.clear();
    header_.fill(0);
    entryCount_ = 0;
    keyList_.clear();
    keyList_.shrink_to_fit();
    resourceList_.clear();
    resourceList_.shrink_to_fit();
}

std::optional<ErfEntry> ErfArchive::entry(std::size_t index) const {
    if (index >= entryCount_) return std::nullopt;
    ByteReader keys(keyList_);
    ByteReader resources(resourceList_);
    // Entry 2, for example, has its key at byte 48 and its offset and size at byte 16 of the other
    // list.
    std::uint64_t at = static_cast<std::uint64_t>(index) * kKeyEntrySize;
    std::uint64_t res = static_cast<std::uint64_t>(index) * kResourceEntrySize;
    auto name = keys.paddedName(at, kResRefWidth);
    auto typeWord = keys.u32(at + 20);
    auto offset = resources.u32(res);
    auto size = resources.u32(res + 4);
    if (!name || !typeWord || !offset || !size) return std::nullopt;
    ErfEntry entry;
    entry.index = index;
    entry.resref = std::string(*name);
    entry.typeWord = *typeWord;
    entry.offset = *offset;
    entry.size = *size;
    return entry;
}

std::optional<ErfEntry> ErfArchive::find(std::string_view resref, std::uint32_t type) const {
    ByteReader keys(keyList_);
    for (std::uint32_t i = 0; i < entryCount_; ++i) {
        std::uint64_t at = static_cast<std::uint64_t>(i) * kKeyEntrySize;
        auto typeWord = keys.u32(at + 20);
        if (!typeWord) return std::nullopt;
        // The cheap type comparison goes first, so names are compared only for keys of the wanted
        // type.
        if (*typeWord != type) continue;
        auto stored = keys.text(at, kResRefWidth);
        if (stored && storedResRefMatches(*stored, resref)) return entry(i);
    }
    return std::nullopt;
}

std::optional<ResourceBlock> ErfArchive::read(const ErfEntry& entry) const {
    if (!open_) return std::nullopt;
    // The file is opened anew for each read, so no handle stays open between calls, but the file
    // must still be at path_.
    GameFile file;
    if (!file.open(path_)) return std::nullopt;
    return file.readAt(entry.offset, entry.size);
}

std::optional<ResourceBlock> ErfArchive::readResource(std::string_view resref,
                                                       std::uint32_t type) const {
    auto entry = find(resref, type);
    if (!entry) return std::nullopt;
    return read(*entry);
}

}  // namespace lootforge
