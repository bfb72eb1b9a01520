#include "platform/FileSystem.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lootforge::platform {
namespace {

bool flushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#if defined(_WIN32)
    return _commit(_fileno(f)) == 0;
#else
    return ::fsync(fileno(f)) == 0;
#endif
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::uint64_t maxBytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        if (n > 0) {
            if (data.size() + n > maxBytes) {
                ok = false;
                break;
            }
            data.append(buffer, n);
        }
        if (n < sizeof buffer) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) return std::nullopt;
    return data;
}

WriteStatus writeFileReplacing(const std::string& path, std::string_view data) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::string temp;
    std::FILE* f = nullptr;
    for (int attempt = 0; attempt < 100 && !f; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += ".lf";
        name += std::to_string(attempt);
        name += ".tmp";
        temp = (target.parent_path() / name).string();
        f = std::fopen(temp.c_str(), "wbx");
    }
    if (!f) return WriteStatus::OpenFailed;

    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = flushToDisk(f) && ok;
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return WriteStatus::WriteFailed;
    }
    return WriteStatus::Ok;
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

}  // namespace lootforge::platform
