#pragma once
// File access of the core library. Everything that differs between systems
// (flushing to disk, replacing a file) stays behind these functions.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lootforge::platform {

// The system's words for an errno value ("No such file or directory").
std::string systemReason(int error);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ReadFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading. A folder, a pipe, a socket or a device
// is refused without waiting on it: the file is opened without blocking (a
// pipe nobody writes to would otherwise hold the caller until somebody
// does) and the opened file is examined. On failure `reason`, when given,
// receives the system's reason.
ReadFile openRegularFile(const std::string& path, std::string* reason = nullptr);

// Reads a whole regular file. Fails when it cannot be opened or read, or
// when it is larger than maxBytes.
std::optional<std::string> readWholeFile(const std::string& path,
                                         std::uint64_t maxBytes = UINT64_MAX);

enum class WriteStatus {
    Ok,
    OpenFailed,   // the target cannot be written (read-only, a folder, no
                  // room for a temporary file beside it); it is untouched
    WriteFailed,  // writing, flushing or replacing failed
};

// Writes data to the file that `path` names, so that a failure never leaves
// a truncated or half-written regular file behind: the data goes to a
// temporary file in the target's folder, which then replaces the target.
// What the target is decides the rest:
// - a symbolic link: the file it leads to is written, the link stays;
// - a regular file keeps its mode and owner; a read-only one is refused
//   (OpenFailed), as opening it for writing would be;
// - a regular file with more than one name (hard links), or whose owner
//   cannot be kept, is overwritten in place, so that it stays one file;
// - anything else (a device, a pipe) is written to directly.
// The temporary file has a short name of its own, unique in its folder, and
// is removed on every failure. On failure `reason`, when given, receives the
// system's reason.
WriteStatus writeFileReplacing(const std::string& path, std::string_view data, std::string* reason = nullptr);

// True when both paths name the same existing file (after symbolic links),
// whatever names lead to it: same device and inode, or on Windows the same
// volume and file index. False when either cannot be examined.
bool sameFile(const std::string& a, const std::string& b);

// Size of a file in bytes, or nothing when it cannot be examined.
std::optional<std::uint64_t> fileSize(const std::string& path);

}  // namespace lootforge::platform
