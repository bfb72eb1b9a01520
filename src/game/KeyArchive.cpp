/*
 * Loads the tables of a key file into one memory block and answers lookups from it without parsing
 * them up front. A resource goes from resref and type to a key entry, whose id gives a BIF number
 * and a position in that BIF; the BIF's path is then built from its stored name and checked before
 * the file is touched. Each BIF object is made on first use and kept until the archive is cleared
 * or loaded again. Loading clears the old state first, and lookups find nothing until it has
 * succeeded.
 */
#include "game/KeyArchive.h"

#include <algorithm>
#include <new>

#include "game/GameFile.h"
#include "game/ResRef.h"

namespace lootforge {

bool isBifNameInside(std::string_view name) {
    if (name.empty() || name.front() == '\\' || name.front() == '/') return false;
    if (name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= lets an empty last part through: for "data\" the second round starts at 5, the size,
    // where substr() still works and gives an empty part. "data\..\x" is refused in its second
    // round.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        // Windows drops trailing dots and blanks from a part, so a part of
        // nothing else may name the folder above (".. "). A lone "." is harmless.
        const bool onlyDotsAndBlanks = !part.empty() && part.find_first_not_of(". ") == std::string_view::npos;
        if (onlyDotsAndBlanks && part != ".") return false;
        start = end + 1;
    }
    return true;
}

namespace {

// The bytes of a key file that its header and file table name: the header,
// the file table, the BIF names and the key table. Whatever else the file
// holds is never read.
std::optional<ResourceBlock> readKeyTables(const std::string& path) {
    GameFile file;
    if (!file.open(path)) return std::nullopt;
    const auto header = file.readAt(0, KeyArchive::kHeaderSize);
    if (!header) return std::nullopt;
    ByteReader h(*header);
    const std::uint64_t bifCount = *h.u32(8);
    const std::uint64_t keyCount = *h.u32(12);
    const std::uint64_t fileTableOffset = *h.u32(16);
    const std::uint64_t keyTableOffset = *h.u32(20);
    // 64-bit sums cannot wrap here, as a 32-bit count times 22 plus a 32-bit offset stays far
    // below the limit. The comparisons with the file size rely on that.
    const std::uint64_t fileTableEnd = fileTableOffset + bifCount * KeyArchive::kFileEntrySize;
    const std::uint64_t keyTableEnd = keyTableOffset + keyCount * KeyArchive::kKeyEntrySize;
    if (fileTableEnd > file.size() || keyTableEnd > file.size()) return std::nullopt;
    // `end` grows to the furthest byte needed. A file table at 24 with 2 entries ends at 48; a key
    // table at 100 with 10 entries ends at 320, so 320 bytes are read unless a name ends later.
    std::uint64_t end = std::max<std::uint64_t>({KeyArchive::kHeaderSize, fileTableEnd, keyTableEnd});
    if (end > KeyArchive::kMaxTableBytes) return std::nullopt;
    // The names lie where the file table says, each of the size it gives.
    const auto fileTable = file.readAt(fileTableOffset, fileTableEnd - fileTableOffset);
    if (!fileTable) return std::nullopt;
    ByteReader files(*fileTable);
    for (std::uint64_t i = 0; i < bifCount; ++i) {
        const std::uint64_t nameEnd = std::uint64_t{*files.u32(i * KeyArchive::kFileEntrySize + 4)} +
                                      *files.u16(i * KeyArchive::kFileEntrySize + 8);
        // A name reaching past the file or the limit is left out of the sum instead of failing the
        // load, so one bad file entry does not cost the whole archive.
        if (nameEnd <= file.size() && nameEnd <= KeyArchive::kMaxTableBytes) end = std::max(end, nameEnd);
    }
    // Reading from byte 0 keeps the offsets stored in the file valid as positions in the block.
    return file.readAt(0, end);
}

}  // namespace

bool KeyArchive::load(const std::string& path, const std::string& gameFolder) {
    // Cleared before anything can fail, so every early return leaves an empty archive.
    clear();
    auto block = readKeyTables(path);
    if (!block) return false;
    ByteReader r(*block);
    if (!r.contains(0, kHeaderSize)) return false;
    std::uint32_t bifCount = *r.u32(8);
    std::uint32_t keyCount = *r.u32(12);
    std::uint32_t fileTableOffset = *r.u32(16);
    std::uint32_t keyTableOffset = *r.u32(20);
    // entry(), find() and bifPath() index the tables by count alone and rely on this check of the
    // block.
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
    if (gameFolder.empty()) {
        // The separator is kept: "C:\nwn\chitin.key" gives "C:\nwn\". A bare file name gives an
        // empty folder, so BIF names are then relative to the current folder.
        const std::size_t cut = path.find_last_of("\\/:");
        gameFolder_ = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    } else {
        gameFolder_ = gameFolder;
    }
    loaded_ = true;
    return true;
}

void KeyArchive::clear() {
    loaded_ = false;
    path_.clear();
    gameFolder_.clear();
    block_.clear();
    // clear() alone keeps the capacity; this asks for the memory to be given back.
    block_.shrink_to_fit();
    bifCount_ = keyCount_ = fileTableOffset_ = keyTableOffset_ = 0;
    bifs_.clear();
}

std::optional<KeyEntry> KeyArchive::entry(std::size_t index) const {
    if (!loaded_ || index >= keyCount_) return std::nullopt;
    ByteReader r(block_);
    // An entry is 16 bytes of name, 2 of type and 4 of id, 22 in all, so entry 3 starts 66 bytes
    // into the table.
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
        // The type is compared first because it is the cheap test; the name is looked at only when
        // it agrees. The scan is linear, so a miss walks the whole table.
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
    if (!isBifNameInside(*name)) return std::nullopt;
    return gameFolder_ + std::string(*name);
}

std::optional<ResourceBlock> KeyArchive::read(const KeyEntry& entry) {
    auto path = bifPath(entry.bifIndex());
    if (!path) return std::nullopt;
    // bifPath() has already refused an index of bifCount_ or more, and bifs_ has bifCount_ slots,
    // so this index is in range. Id 0x00300005 means BIF 3, entry 5.
    std::unique_ptr<BifFile>& bif = bifs_[entry.bifIndex()];
    if (!bif) bif = std::make_unique<BifFile>();
    // A BIF that is still not loaded is tried again at the next read from it, so a failure here is
    // not remembered.
    if (!bif->isLoaded() && !bif->load(*path)) return std::nullopt;
    return bif->read(*path, entry.variableIndex());
}

std::optional<ResourceBlock> KeyArchive::readResource(std::string_view resref, std::uint16_t type) {
    auto entry = find(resref, type);
    if (!entry) return std::nullopt;
    return read(*entry);
}

}  // namespace lootforge
