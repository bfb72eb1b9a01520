#pragma once
// File access of the core library. Everything that differs between systems
// (flushing to disk, replacing a file) stays behind these functions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lootforge::platform {

// Reads a whole file. Fails when it cannot be opened or read, or when it is
// larger than maxBytes.
std::optional<std::string> readWholeFile(const std::string& path,
                                         std::uint64_t maxBytes = UINT64_MAX);

enum class WriteStatus {
    Ok,
    OpenFailed,   // the temporary file beside the target could not be created
    WriteFailed,  // writing, flushing or replacing failed; the target is untouched
};

// Writes data to a temporary file in the target's folder, flushes it to disk
// and then replaces the target with it, so that a failure never leaves a
// truncated or half-written target behind.
WriteStatus writeFileReplacing(const std::string& path, std::string_view data);

// Size of a file in bytes, or nothing when it cannot be examined.
std::optional<std::uint64_t> fileSize(const std::string& path);

}  // namespace lootforge::platform
