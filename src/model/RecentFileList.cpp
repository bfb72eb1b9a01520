/*
 * Keeps recently used paths in a vector that runs from oldest to newest, so trimming erases at the
 * front and adding pushes at the back. The settings use the opposite order, with Document1 as the
 * newest; store reverses the list and load reads it backwards to restore it.
 */
#include "model/RecentFileList.h"

#include <algorithm>

#include "model/SettingsStore.h"
#include "resources/AsciiText.h"

namespace lootforge {
namespace {

const std::string kGroup = "Recent Document List/";

}  // namespace

void RecentFileList::setMaxSize(std::size_t size) {
    // A size outside the limits is moved to the nearer one, and the oldest paths go first when the
    // list shrinks.
    maxSize_ = std::clamp(size, kSmallestSize, kLargestSize);
    while (paths_.size() > maxSize_) paths_.erase(paths_.begin());
}

const std::string& RecentFileList::at(std::size_t n) const { return paths_.at(index(n)); }

std::vector<std::string> RecentFileList::mostRecentFirst() const {
    return {paths_.rbegin(), paths_.rend()};
}

bool RecentFileList::samePath(const std::string& a, const std::string& b) {
#if defined(_WIN32) || defined(__APPLE__)
    return equalsIgnoringAsciiCase(a, b);
#else
    return a == b;
#endif
}

void RecentFileList::add(const std::string& path) {
    // Removing the path first means that adding a listed file again only moves it to the newest
    // place; a full list then loses no other path.
    removeFile(path);
    while (paths_.size() >= maxSize_) paths_.erase(paths_.begin());
    paths_.push_back(path);
}

void RecentFileList::moveToTop(std::size_t n) {
    if (!has(n)) return;
    // A copy is needed, because at() returns a reference into the vector that the next line erases
    // from.
    std::string path = at(n);
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index(n)));
    paths_.push_back(std::move(path));
}

void RecentFileList::remove(std::size_t n) {
    if (has(n)) paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index(n)));
}

void RecentFileList::removeFile(const std::string& path) {
    paths_.erase(std::remove_if(paths_.begin(), paths_.end(),
                                [&](const std::string& p) { return samePath(p, path); }),
                 paths_.end());
}

void RecentFileList::store(SettingsStore& settings) const {
    settings.writeNumber(kGroup + "DocumentCount", static_cast<std::int32_t>(maxSize_));
    std::vector<std::string> recent = mostRecentFirst();
    // Runs to the largest size, not the current one, so that keys left by a longer list are
    // removed: with three paths, Document4 and up go.
    for (std::size_t i = 1; i <= kLargestSize; ++i) {
        std::string key = kGroup + "Document" + std::to_string(i);
        if (i <= recent.size())
            settings.writeString(key, recent[i - 1]);
        else
            settings.remove(key);
    }
}

void RecentFileList::load(const SettingsStore& settings) {
    auto count = settings.readNumber(kGroup + "DocumentCount");
    // Without a stored count the list and its size stay as they are.
    if (!count) return;
    // The count is stored as an unsigned registry number: a negative value
    // reads as a very large one, which the list holds to its largest size.
    setMaxSize(static_cast<std::uint32_t>(*count));
    paths_.clear();
    // The oldest is added first, so Document1 ends up newest. Missing numbers are skipped, and of
    // two equal paths the more recent place wins.
    for (std::size_t i = maxSize_; i >= 1; --i)
        if (auto path = settings.readString(kGroup + "Document" + std::to_string(i))) add(*path);
}

}  // namespace lootforge
