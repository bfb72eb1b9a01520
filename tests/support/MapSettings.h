/*
 * Keeps string and number settings in two separate public maps, so a test can seed values before a
 * read and inspect them after a write.
 */
#pragma once
// Settings held in maps, for tests of code that reads and writes settings.

#include <map>
#include <string>

#include "model/SettingsStore.h"

namespace lootforge::test {

class MapSettings : public SettingsStore {
public:
    std::map<std::string, std::string> strings;
    std::map<std::string, std::int32_t> numbers;

    std::optional<std::string> readString(const std::string& k) const override {
        auto it = strings.find(k);
        // A missing key gives nullopt, while a stored empty string or 0 comes back as a value.
        return it == strings.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<std::int32_t> readNumber(const std::string& k) const override {
        auto it = numbers.find(k);
        return it == numbers.end() ? std::nullopt : std::optional(it->second);
    }
    void writeString(const std::string& k, const std::string& v) override { strings[k] = v; }
    void writeNumber(const std::string& k, std::int32_t v) override { numbers[k] = v; }
    // One key can be in both maps, so both are cleared.
    void remove(const std::string& k) override {
        strings.erase(k);
        numbers.erase(k);
    }
};

}  // namespace lootforge::test
