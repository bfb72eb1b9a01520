#include "game/TalkTable.h"

#include "game/GameFile.h"

namespace lootforge {

bool TalkTable::load(const std::string& path) {
    clear();
    auto block = readWholeGameFile(path);
    if (!block) return false;
    return loadFromMemory(std::move(*block), path);
}

bool TalkTable::loadFromMemory(ResourceBlock block, const std::string& path) {
    clear();
    ByteReader r(block);
    auto entriesOffset = r.u32(16);
    if (!entriesOffset) return false;
    stringEntriesOffset_ = *entriesOffset;
    block_ = std::move(block);
    path_ = path;
    loaded_ = true;
    return true;
}

void TalkTable::clear() {
    loaded_ = false;
    path_.clear();
    block_.clear();
    block_.shrink_to_fit();
    stringEntriesOffset_ = 0;
}

std::string TalkTable::text(std::uint32_t strref) const {
    if (!loaded_) return {};
    ByteReader r(block_);
    std::uint64_t entry = kHeaderSize + static_cast<std::uint64_t>(strref) * kEntrySize;
    auto offset = r.u32(entry + 28);
    auto size = r.i32(entry + 32);
    // The size is a signed value: a negative one (top bit set) gives no text.
    if (!offset || !size || *size <= 0) return {};
    std::uint64_t length = static_cast<std::uint64_t>(*size);
    if (length > kMaxText) length = kMaxText;
    auto bytes = r.text(static_cast<std::uint64_t>(stringEntriesOffset_) + *offset, length);
    if (!bytes) return {};
    return std::string(*bytes);
}

}  // namespace lootforge
