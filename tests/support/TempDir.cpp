/*
 * Gives each test its own folder under the system's temporary directory, with helpers to write
 * files there and read them back byte for byte.
 */
#include "TempDir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lootforge::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::ostringstream name;
    // The counter keeps names apart when two objects in one process get the same clock value.
    name << "lootforge-test-" << stamp << "-" << counter++;
    fs::path p = fs::temp_directory_path() / name.str();
    fs::create_directories(p);
    path_ = p.string();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure through ec, so a file still held open does not throw
    // from the destructor.
    fs::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const {
    return (fs::path(path_) / fs::path(std::string(name))).string();
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
    std::string p = file(name);
    // A name such as "a/b.txt" needs its folder first, as ofstream does not create one.
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lootforge::test
