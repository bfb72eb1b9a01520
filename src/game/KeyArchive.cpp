#include "game/KeyArchive.h"

#include <new>

#include "game/GameFile.h"
#include "game/ResRef.h"

namespace lootforge {

bool KeyArchive::load(const std::string& path) {
    clear();
    auto block = readWholeGameFile(path);
    if (!block) return false;
    ByteReader r(*block);
    if (!r.contains(0, kHeaderSize)) return false;
    std::uint32_t bifCount = *r.u32(8);
    std::uint32_t keyCount = *r.u32(12);
    std::uint32_t fileTableOffset = *r.u32(16);
    std::uint32_t keyTableOffset = *r.u32(20);
    if (!r.containsArray(fileTableOffset, bifCount, kFileEntrySize) ||
        !r.containsArray(keyTableOffset, keyCount, kKeyEntrySize))
        return false;
    try {
        // One slot per file-table entry, bounded by the file size through the
        // check above; each BifFile is made at the first read from it.
        bifs_.resize(bifCount);
    } catch (const std::bad_alloc&) {
        bifs_.clear();
        return false;
    }
    block_ = std::move(*block);
    bifCount_ = bifCount;
    keyCount_ = keyCount;
    fileTableOffset_ = fileTableOffset;
    keyTableOffset_ = keyTableOffset;
    path_ = path;
    loaded_ = true;
    return true;
}

void KeyArchive::clear() {
    loaded_ = false;
    path_.clear();
    block_.clear();
    block_.shrink_to_fit();
    bifCount_ = keyCount_ = fileTableOffset_ = keyTableOffset_ = 0;
    bifs_.clear();
}

std::optional<KeyEntry> KeyArchive::entry(std::size_t index) const {
    if (!loaded_ || index >= keyCount_) return std::nullopt;
    ByteReader r(block_);
    std::uint64_t at = keyTableOffset_ + static_cast<std::uint64_t>(index) * kKeyEntrySize;
    auto name = r.paddedName(at, kResRefWidth);
    auto type = r.u16(at + 16);
    auto id = r.u32(at + 18);
    if (!name || !type || !id) return std::nullopt;
    KeyEntry entry;
    entry.index = index;
    entry.resref = std::string(*name);
    entry.type = *type;
    entry.resourceId = *id;
    return entry;
}

std::optional<KeyEntry> KeyArchive::find(std::string_view resref, std::uint16_t type) const {
    if (!loaded_) return std::nullopt;
    ByteReader r(block_);
    for (std::uint32_t i = 0; i < keyCount_; ++i) {
        std::uint64_t at = keyTableOffset_ + static_cast<std::uint64_t>(i) * kKeyEntrySize;
        auto storedType = r.u16(at + 16);
        if (!storedType) return std::nullopt;
        if (*storedType != type) continue;
        auto stored = r.text(at, kResRefWidth);
        if (stored && storedResRefMatches(*stored, resref)) return entry(i);
    }
    return std::nullopt;
}

std::optional<std::string> KeyArchive::bifPath(std::uint32_t bifIndex) const {
    if (!loaded_ || bifIndex >= bifCount_) return std::nullopt;
    ByteReader r(block_);
    auto nameOffset = r.u32(fileTableOffset_ + static_cast<std::uint64_t>(bifIndex) * kFileEntrySize + 4);
    if (!nameOffset) return std::nullopt;
    // The name is read up to its terminator, which must lie inside the block.
    auto name = r.cString(*nameOffset);
    if (!name) return std::nullopt;
    std::size_t cut = path_.find_last_of("\\/:");
    std::string folder = cut == std::string::npos ? std::string() : path_.substr(0, cut + 1);
    std::string path = folder + std::string(*name);
    if (cut == std::string::npos || gameFileExists(path)) return path;
    // The Enhanced Edition keeps its key files in data/ and names its BIFs
    // from the game folder (data\base_2da.bif): try the key folder's parent.
    std::size_t parentCut = cut == 0 ? std::string::npos : path_.find_last_of("\\/:", cut - 1);
    std::string parent = parentCut == std::string::npos ? std::string() : path_.substr(0, parentCut + 1);
    std::string fromParent = parent + std::string(*name);
    return gameFileExists(fromParent) ? fromParent : path;
}

std::optional<ResourceBlock> KeyArchive::read(const KeyEntry& entry) {
    auto path = bifPath(entry.bifIndex());
    if (!path) return std::nullopt;
    std::unique_ptr<BifFile>& bif = bifs_[entry.bifIndex()];
    if (!bif) bif = std::make_unique<BifFile>();
    if (!bif->isLoaded() && !bif->load(*path)) return std::nullopt;
    return bif->read(*path, entry.variableIndex());
}

std::optional<ResourceBlock> KeyArchive::readResource(std::string_view resref, std::uint16_t type) {
    auto entry = find(resref, type);
    if (!entry) return std::nullopt;
    return read(*entry);
}

}  // namespace lootforge
