#include "game/TalkTable.h"

#include <algorithm>
#include <optional>

#include "game/GameFile.h"

namespace lootforge {

namespace {

// The bytes of a talk table up to the end of the last text its entries name
// (each cut to the length text() gives), never more than kMaxBytes. Texts
// that lie beyond the file or the bound are left out: they read as empty.
std::optional<ResourceBlock> readTalkTable(const std::string& path) {
    GameFile file;
    if (!file.open(path)) return std::nullopt;
    const auto header = file.readAt(0, TalkTable::kHeaderSize);
    if (!header) return std::nullopt;
    ByteReader h(*header);
    const std::uint64_t limit = std::min(file.size(), TalkTable::kMaxBytes);
    const std::uint64_t stringsOffset = *h.u32(16);
    const std::uint64_t wanted = std::uint64_t{*h.u32(12)} * TalkTable::kEntrySize;
    const std::uint64_t tableSize =
        std::min(wanted, (limit - TalkTable::kHeaderSize) / TalkTable::kEntrySize * TalkTable::kEntrySize);
    const auto table = file.readAt(TalkTable::kHeaderSize, tableSize);
    if (!table) return std::nullopt;
    ByteReader entries(*table);
    std::uint64_t end = TalkTable::kHeaderSize + tableSize;
    for (std::uint64_t at = 0; at < tableSize; at += TalkTable::kEntrySize) {
        const std::int32_t size = *entries.i32(at + 32);
        if (size <= 0) continue;
        const std::uint64_t textEnd = stringsOffset + *entries.u32(at + 28) +
                                      std::min<std::uint64_t>(static_cast<std::uint64_t>(size), TalkTable::kMaxText);
        if (textEnd <= limit) end = std::max(end, textEnd);
    }
    return file.readAt(0, end);
}

}  // namespace

bool TalkTable::load(const std::string& path) {
    clear();
    auto block = readTalkTable(path);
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
