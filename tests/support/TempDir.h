#pragma once
// A fresh temporary folder for one test, removed with everything in it when
// the object goes.

#include <string>
#include <string_view>

namespace lootforge::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() joined with a relative name.
    std::string file(std::string_view name) const;
    // Writes bytes to a file in the folder and returns its path.
    std::string write(std::string_view name, std::string_view bytes) const;

private:
    std::string path_;
};

// The whole content of a file, or an empty string when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace lootforge::test
