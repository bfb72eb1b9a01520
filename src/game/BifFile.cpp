/*
 * Finds a resource in a BIF archive through a table that is loaded once and kept, then opens the
 * file again to fetch just that resource's bytes. Because the table stays cached, a caller must
 * pass the same path on each call or call clear first.
 */
#include "game/BifFile.h"

#include <algorithm>

#include "game/GameFile.h"

namespace lootforge {

bool BifFile::load(const std::string& path) {
    clear();
    GameFile file;
    if (!file.open(path)) return false;
    auto header = file.readAt(0, kHeaderSize);
    if (!header) return false;
    // Both fields lie within the 20-byte header, the last ending exactly at byte 20, so the
    // optionals hold values.
    ByteReader h(*header);
    std::uint32_t count = *h.u32(8);
    std::uint32_t tableOffset = *h.u32(16);
    // readAt checks that the table lies inside the file before allocating it.
    auto table = file.readAt(tableOffset, static_cast<std::uint64_t>(count) * kVariableEntrySize);
    if (!table) return false;
    std::copy(header->begin(), header->end(), header_.begin());
    variableCount_ = count;
    table_ = std::move(*table);
    loaded_ = true;
    return true;
}

std::optional<ResourceBlock> BifFile::read(const std::string& path, std::uint32_t index) {
    if (!loaded_ && !load(path)) return std::nullopt;
    if (index >= variableCount_) return std::nullopt;
    ByteReader table(table_);
    // Entry 3 starts at byte 48, with its offset at 52 and its size at 56.
    std::uint64_t entry = static_cast<std::uint64_t>(index) * kVariableEntrySize;
    auto offset = table.u32(entry + 4);
    auto size = table.u32(entry + 8);
    if (!offset || !size) return std::nullopt;
    GameFile file;
    if (!file.open(path)) return std::nullopt;
    return file.readAt(*offset, *size);
}

void BifFile::clear() {
    loaded_ = false;
    header_.fill(0);
    variableCount_ = 0;
    table_.clear();
    table_.shrink_to_fit();
}

}  // namespace lootforge
