// Writing a file so that a failure never leaves a broken one: the data goes
// to a temporary file that then replaces the target, unless replacing would
// change what the target is (a link, a device, a file with several names).

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "platform/FileSystem.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lootforge::platform {
namespace {

namespace fs = std::filesystem;

// What the path names before anything is written.
struct Target {
    enum class Kind { Missing, Regular, Folder, Other };
    Kind kind = Kind::Missing;
    bool readOnly = false;   // a regular file that must not be written
    bool manyNames = false;  // a regular file with hard links
#if !defined(_WIN32)
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
#endif
};

// The file that a path finally names: symbolic links followed, a relative
// link read from the link's folder. Nothing when the links go round.
std::optional<fs::path> followLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        fs::path next = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

#if defined(_WIN32)

std::optional<Target> examine(const fs::path& path) {
    Target target;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return target;
        return std::nullopt;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        target.kind = Target::Kind::Folder;
        return target;
    }
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    const bool known = !disk || GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known) return std::nullopt;
    target.kind = disk ? Target::Kind::Regular : Target::Kind::Other;
    target.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    target.manyNames = disk && info.nNumberOfLinks > 1;
    return target;
}

int openNew(const fs::path& path) {
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

int openExisting(const fs::path& path) { return _wopen(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY); }

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const unsigned chunk = data.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(data.size());
        const int n = _write(fd, data.data(), chunk);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool syncFile(int fd) { return _commit(fd) == 0; }
bool closeFile(int fd) { return _close(fd) == 0; }
void removeFile(const fs::path& path) { _wunlink(path.c_str()); }

// Replaces the target by the temporary file. ReplaceFile keeps the target's
// attributes and permissions.
bool replaceWith(const fs::path& temp, const fs::path& target, bool targetExists) {
    if (targetExists &&
        ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return true;
    return MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool keepOwnerAndMode(int, const Target&) { return true; }
void syncFolder(const fs::path&) {}

#else

std::optional<Target> examine(const fs::path& path) {
    Target target;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return target;
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        target.kind = Target::Kind::Folder;
    } else if (S_ISREG(st.st_mode)) {
        target.kind = Target::Kind::Regular;
        // A file nobody may write is read-only even for the superuser, whom
        // access() would let through.
        target.readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
        target.manyNames = st.st_nlink > 1;
    } else {
        target.kind = Target::Kind::Other;
    }
    target.owner = st.st_uid;
    target.group = st.st_gid;
    target.mode = st.st_mode & 07777;
    return target;
}

int openNew(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
int openExisting(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC); }

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool syncFile(int fd) { return ::fsync(fd) == 0; }
bool closeFile(int fd) { return ::close(fd) == 0; }
void removeFile(const fs::path& path) { ::unlink(path.c_str()); }

bool replaceWith(const fs::path& temp, const fs::path& target, bool) {
    return ::rename(temp.c_str(), target.c_str()) == 0;
}

// Gives the new file the old one's owner, group and mode; false when the
// owner or group cannot be kept. The owner comes first: changing it may
// clear set-id bits of the mode.
bool keepOwnerAndMode(int fd, const Target& old) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if ((st.st_uid != old.owner || st.st_gid != old.group) && ::fchown(fd, old.owner, old.group) != 0) return false;
    return ::fchmod(fd, old.mode) == 0;
}

// Makes the rename itself durable.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

#endif

// A new file of a random name in a folder, removed again unless kept. The
// name is short whatever the target's name, so that it fits where the
// target's name fits.
class TempFile {
public:
    explicit TempFile(const fs::path& folder) {
        static std::mt19937_64 random(std::random_device{}() ^
                                      static_cast<std::uint64_t>(
                                          std::chrono::steady_clock::now().time_since_epoch().count()));
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = ".lootforge-";
            for (int i = 0; i < 10; ++i) name.push_back(kLetters[random() % (sizeof kLetters - 1)]);
            name += ".tmp";
            path_ = folder / name;
            fd_ = openNew(path_);
            if (fd_ >= 0 || errno != EEXIST) return;
        }
    }
    ~TempFile() {
        // The reason of the failure that ends the write is kept.
        const int error = errno;
        if (fd_ >= 0) closeFile(fd_);
        if (created() && !kept_) removeFile(path_);
        errno = error;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }
    bool close() {
        const bool ok = closeFile(fd_);
        fd_ = -1;
        closed_ = true;
        return ok;
    }
    // The file has taken the target's place: nothing to remove.
    void keep() { kept_ = true; }

private:
    bool created() const { return fd_ >= 0 || closed_; }

    fs::path path_;
    int fd_ = -1;
    bool closed_ = false;
    bool kept_ = false;
};

// Writes straight into an existing file, device or pipe.
WriteStatus writeDirectly(const fs::path& target, std::string_view data, bool regular) {
    const int fd = openExisting(target);
    if (fd < 0) return WriteStatus::OpenFailed;
    bool ok = writeAll(fd, data);
    if (regular) ok = syncFile(fd) && ok;
    ok = closeFile(fd) && ok;
    return ok ? WriteStatus::Ok : WriteStatus::WriteFailed;
}

// Writes a temporary file and puts it in the target's place. Nothing when
// the target's owner cannot be kept; the target is untouched then.
std::optional<WriteStatus> writeReplacing(const fs::path& target, std::string_view data, const Target& old) {
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    TempFile temp(folder);
    if (!temp.isOpen()) return WriteStatus::OpenFailed;
    const bool exists = old.kind == Target::Kind::Regular;
    if (exists && !keepOwnerAndMode(temp.fd(), old)) return std::nullopt;
    bool ok = writeAll(temp.fd(), data) && syncFile(temp.fd());
    ok = temp.close() && ok;
    if (!ok || !replaceWith(temp.path(), target, exists)) return WriteStatus::WriteFailed;
    temp.keep();
    syncFolder(folder);
    return WriteStatus::Ok;
}

// Writes the file; errno tells why when it fails.
WriteStatus writeTarget(const std::string& path, std::string_view data) {
    const std::optional<fs::path> resolved = followLinks(fs::path(path));
    if (!resolved) {
        errno = ELOOP;
        return WriteStatus::OpenFailed;
    }
    const std::optional<Target> target = examine(*resolved);
    if (!target) return WriteStatus::OpenFailed;
    switch (target->kind) {
    case Target::Kind::Folder:
        errno = EISDIR;
        return WriteStatus::OpenFailed;
    case Target::Kind::Other:
        return writeDirectly(*resolved, data, false);
    case Target::Kind::Regular:
        if (target->readOnly) {
            errno = EACCES;
            return WriteStatus::OpenFailed;
        }
        // Replacing would split the file's names apart.
        if (target->manyNames) return writeDirectly(*resolved, data, true);
        break;
    case Target::Kind::Missing:
        break;
    }
    if (std::optional<WriteStatus> status = writeReplacing(*resolved, data, *target)) return *status;
    return writeDirectly(*resolved, data, true);
}

}  // namespace

WriteStatus writeFileReplacing(const std::string& path, std::string_view data, std::string* reason) {
    errno = 0;
#if defined(_WIN32)
    SetLastError(0);
#endif
    const WriteStatus status = writeTarget(path, data);
    if (status == WriteStatus::Ok || reason == nullptr) return status;
    const int error = errno;
#if defined(_WIN32)
    // Failures of the system's own calls leave errno alone.
    if (error == 0 && GetLastError() != 0) {
        *reason = std::system_category().message(static_cast<int>(GetLastError()));
        return status;
    }
#endif
    *reason = systemReason(error != 0 ? error : EIO);
    return status;
}

}  // namespace lootforge::platform
