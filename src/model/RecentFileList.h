#pragma once
// The recent-file list: full paths, most recent first in the menu, with a
// largest size of 2 to 16 (4 unless the settings say otherwise).

#include <cstddef>
#include <string>
#include <vector>

namespace lootforge {

class SettingsStore;

class RecentFileList {
public:
    static constexpr std::size_t kDefaultSize = 4;
    static constexpr std::size_t kSmallestSize = 2;
    static constexpr std::size_t kLargestSize = 16;

    std::size_t maxSize() const { return maxSize_; }
    void setMaxSize(std::size_t size);

    std::size_t size() const { return paths_.size(); }
    bool empty() const { return paths_.empty(); }
    // Entry n counts from 1, the most recent file.
    bool has(std::size_t n) const { return n >= 1 && n <= paths_.size(); }
    const std::string& at(std::size_t n) const;
    std::vector<std::string> mostRecentFirst() const;

    // Makes `path` the most recent entry; an entry for the same file
    // (samePath) goes, and so does the oldest one when the list is full.
    void add(const std::string& path);
    void moveToTop(std::size_t n);
    void remove(std::size_t n);
    // Removes the entry for this file, wherever it stands now.
    void removeFile(const std::string& path);

    // Whether two paths name the same file as the list compares them: letters
    // without regard to case where the file system ignores case (Windows,
    // macOS), byte for byte elsewhere.
    static bool samePath(const std::string& a, const std::string& b);

    // Settings under the subkey "Recent Document List": DocumentCount and
    // Document1 (most recent) to DocumentN.
    void store(SettingsStore& settings) const;
    void load(const SettingsStore& settings);

private:
    std::size_t index(std::size_t n) const { return paths_.size() - n; }

    std::vector<std::string> paths_;  // oldest first
    std::size_t maxSize_ = kDefaultSize;
};

}  // namespace lootforge
