/*
 * Opens game files by paths whose letter case and separators may not match the disk, and reads
 * checked ranges from them. gameFileExists() and GameFile::open() both go through
 * resolveGamePath(), so they agree on which file a path means. open() records the size that
 * readAt() checks each request against, and readWholeGameFile() combines the two. Failures come
 * back as false or nothing.
 */
#include "game/GameFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <new>
#include <system_error>

#include "resources/AsciiText.h"

namespace lootforge {
namespace fs = std::filesystem;

namespace {

constexpr bool kSlashSystem = fs::path::preferred_separator == '/';

// The entry of `folder` whose name equals `name` without regard to case;
// an exact match is preferred, then the first in the folder's order.
std::optional<std::string> findInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return std::nullopt;
    std::optional<std::string> found;
    for (const fs::directory_entry& entry : it) {
        std::string candidate = entry.path().filename().string();
        if (candidate == name) return candidate;
        // The loop goes on after a match that differs in case, as an exact one may still follow.
        if (!found && equalsIgnoringAsciiCase(candidate, name)) found = candidate;
    }
    return found;
}

}  // namespace

std::string resolveGamePath(const std::string& path) {
    if (!kSlashSystem) return path;
    std::string converted = path;
    std::replace(converted.begin(), converted.end(), '\\', '/');
    std::error_code ec;
    // A path that exists as written skips the walk and its folder listings.
    if (converted.empty() || fs::exists(converted, ec)) return converted;

    // Walk the parts; keep those that exist, look the others up in their folder.
    fs::path resolved;
    std::size_t pos = 0;
    if (converted[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    // After the last part pos is one past the size, which ends the loop: for "a/b" it runs 0, 2,
    // 4. Doubled or trailing slashes give empty parts, which are skipped.
    while (pos <= converted.size()) {
        std::size_t next = converted.find('/', pos);
        if (next == std::string::npos) next = converted.size();
        std::string part = converted.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty()) continue;
        fs::path exact = resolved / part;
        if (part == "." || part == ".." || fs::exists(exact, ec)) {
            resolved = exact;
            continue;
        }
        auto match = findInFolder(resolved, part);
        // One part without a match gives up the whole walk and returns the path as asked for, with
        // only its separators changed.
        if (!match) return converted;
        resolved /= *match;
    }
    return resolved.string();
}

bool gameFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(resolveGamePath(path), ec);
}

bool GameFile::open(const std::string& path) {
    close();
    std::string resolved = resolveGamePath(path);
    std::error_code ec;
    // Some systems let a folder be opened as a stream, so anything but a regular file is turned
    // away first.
    if (!fs::is_regular_file(resolved, ec)) return false;
    in_.open(resolved, std::ios::binary);
    if (!in_.is_open()) return false;
    in_.seekg(0, std::ios::end);
    std::streamoff end = in_.tellg();
    in_.seekg(0, std::ios::beg);
    if (!in_ || end < 0) {
        close();
        return false;
    }
    size_ = static_cast<std::uint64_t>(end);
    return true;
}

std::optional<ResourceBlock> GameFile::readAt(std::uint64_t offset, std::uint64_t count) {
    // Comparing with size_ - offset avoids the overflow that offset + count could have. With 100
    // bytes, offset 90 and count 20 are refused because 20 > 10.
    if (!in_.is_open() || offset > size_ || count > size_ - offset) return std::nullopt;
    if (count > SIZE_MAX) return std::nullopt;
    try {
        ResourceBlock block(static_cast<std::size_t>(count));
        // Error flags left by an earlier failed read would make the seek fail too.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
        if (!in_) return std::nullopt;
        // A count of 0 yields an empty block, not a failure, so an empty file or list reads as a
        // success.
        if (count > 0) {
            in_.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(count));
            if (!in_ || static_cast<std::uint64_t>(in_.gcount()) != count) return std::nullopt;
        }
        return block;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

void GameFile::close() {
    if (in_.is_open()) in_.close();
    in_.clear();
    size_ = 0;
}

std::optional<ResourceBlock> readWholeGameFile(const std::string& path) {
    GameFile file;
    if (!file.open(path)) return std::nullopt;
    return file.readAt(0, file.size());
}

}  // namespace lootforge
