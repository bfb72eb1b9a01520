/*
 * Packs two files' bytes into one fuzz input, takes them apart again, and puts bytes on disk for
 * readers that need a path. joinInput undoes splitInput as long as the first part's length fits 32
 * bits. writeScratch relies on scratchFolder, whose static object creates the folder on the first
 * call and removes it at exit, so returned paths last no longer than the process.
 */
#include "FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include <unistd.h>

namespace lootforge::fuzz {
namespace fs = std::filesystem;

std::pair<std::string_view, std::string_view> splitInput(const std::uint8_t* data, std::size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    // Too short to hold a length: three bytes all go to the first file.
    if (size < 4) return {all, {}};
    std::size_t first = static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8) |
                        (static_cast<std::size_t>(data[2]) << 16) |
                        (static_cast<std::size_t>(data[3]) << 24);
    std::string_view rest = all.substr(4);
    // A length of 100 with 10 bytes left becomes 10; substr would throw on a start past the end.
    if (first > rest.size()) first = rest.size();
    return {rest.substr(0, first), rest.substr(first)};
}

std::string joinInput(std::string_view first, std::string_view second) {
    std::string out;
    std::uint32_t n = static_cast<std::uint32_t>(first.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    out.append(first);
    out.append(second);
    return out;
}

namespace {
struct Scratch {
    Scratch() {
        // Memory-backed when the system has it: the targets rewrite their
        // files on every input.
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps parallel runs apart.
        path = (base / ("lootforge-fuzz-" + std::to_string(::getpid()))).string();
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};
}  // namespace

const std::string& scratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

std::string writeScratch(const std::string& name, std::string_view bytes) {
    fs::path p = fs::path(scratchFolder()) / name;
    // Remembers folders already created, so repeated inputs skip that call.
    static std::set<fs::path> made;
    if (made.insert(p.parent_path()).second) {
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
    }
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

}  // namespace lootforge::fuzz
