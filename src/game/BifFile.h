#pragma once
// BifFile: one BIF archive (BIFF V1) named by the key file. Its header and
// variable-resource table are read on first use and kept; the resource bytes
// are read per request. It holds no file open and does not know its own
// path: the key archive passes the path on every call.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/ByteReader.h"

namespace lootforge {

class BifFile {
public:
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kVariableEntrySize = 16;

    // Reads the header and the variable-resource table. Fails, leaving the
    // object empty, when the file cannot be opened or the table does not lie
    // inside the file.
    bool load(const std::string& path);
    bool isLoaded() const { return loaded_; }
    std::uint32_t variableCount() const { return variableCount_; }

    // The bytes of variable resource `index`, loading the table first when
    // needed; nothing when the index is beyond the table, the resource does
    // not lie inside the file or a read fails.
    std::optional<ResourceBlock> read(const std::string& path, std::uint32_t index);

    void clear();

private:
    bool loaded_ = false;
    std::array<std::uint8_t, kHeaderSize> header_{};
    std::uint32_t variableCount_ = 0;
    ResourceBlock table_;
};

}  // namespace lootforge
