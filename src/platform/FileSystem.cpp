/*
 * Opens regular files for reading, loads them whole, and measures and compares files by path.
 * openRegularFile examines what it has opened before it hands out the stream, and readWholeFile
 * builds on it to load a file under a size limit. fileSize and sameFile work from the path and
 * hand out no stream. Where Windows and POSIX differ, the preprocessor picks one of two bodies.
 */
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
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

constexpr const char* kNotRegular = "not a regular file";

void tellReason(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
}

}  // namespace

std::string systemReason(int error) { return std::generic_category().message(error); }

#if defined(_WIN32)

ReadFile openRegularFile(const std::string& path, std::string* reason) {
    // fopen need not set errno when it fails, so it is cleared first; a zero found afterwards is
    // told as ENOENT instead of passing on an older error.
    errno = 0;
    ReadFile file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        tellReason(reason, systemReason(errno ? errno : ENOENT));
        return nullptr;
    }
    struct _stat64 st {};
    const int fd = _fileno(file.get());
    if (_fstat64(fd, &st) != 0) {
        tellReason(reason, systemReason(errno));
        return nullptr;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    // The C runtime's mode and the system's handle type must both speak of a disk file. The stream
    // closes itself on the early returns.
    if ((st.st_mode & _S_IFMT) != _S_IFREG || GetFileType(handle) != FILE_TYPE_DISK) {
        tellReason(reason, (st.st_mode & _S_IFMT) == _S_IFDIR ? systemReason(EISDIR) : kNotRegular);
        return nullptr;
    }
    return file;
}

#else

ReadFile openRegularFile(const std::string& path, std::string* reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        tellReason(reason, systemReason(errno));
        return nullptr;
    }
    struct stat st {};
    // The descriptor is examined, not the path, so the answer holds for the very file that will be
    // read, even if its name passes to another file meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Taken before close, which may change errno.
        tellReason(reason, systemReason(errno));
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        tellReason(reason, S_ISDIR(st.st_mode) ? systemReason(EISDIR) : kNotRegular);
        ::close(fd);
        return nullptr;
    }
    // Reads from a regular file never wait; the flag goes for good measure.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // From here the stream owns the descriptor and closes it; only when fdopen fails must it be
    // closed by hand.
    ReadFile file(::fdopen(fd, "rb"));
    if (!file) {
        tellReason(reason, systemReason(errno));
        ::close(fd);
    }
    return file;
}

#endif

std::optional<std::string> readWholeFile(const std::string& path, std::uint64_t maxBytes) {
    ReadFile file = openRegularFile(path);
    if (!file) return std::nullopt;
    std::FILE* f = file.get();
    std::string data;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        if (n > 0) {
            // Checked before appending, so data never exceeds the limit. With maxBytes 100000, a
            // file of 100001 bytes passes the first 65536 and fails on the next 34465; one of
            // exactly 100000 is accepted.
            if (data.size() + n > maxBytes) {
                ok = false;
                break;
            }
            data.append(buffer, n);
        }
        // A short count means the end or an error, and ferror tells which. A file of exactly 65536
        // bytes takes a second round that reads 0.
        if (n < sizeof buffer) {
            ok = !std::ferror(f);
            break;
        }
    }
    if (!ok) return std::nullopt;
    return data;
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

#if defined(_WIN32)

namespace {

// The volume and file index of a file, which identify it whatever its name.
std::optional<BY_HANDLE_FILE_INFORMATION> fileIdentity(const std::string& path) {
    // Access 0 is enough to query a file without the right to read it, and the backup flag lets
    // folders be opened too.
    HANDLE handle = CreateFileW(std::filesystem::path(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!ok) return std::nullopt;
    return info;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    const auto first = fileIdentity(a);
    const auto second = fileIdentity(b);
    return first && second && first->dwVolumeSerialNumber == second->dwVolumeSerialNumber &&
           first->nFileIndexHigh == second->nFileIndexHigh && first->nFileIndexLow == second->nFileIndexLow;
}

#else

bool sameFile(const std::string& a, const std::string& b) {
    // Inode numbers are unique only within one device, so both must agree.
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

#endif

}  // namespace lootforge::platform
