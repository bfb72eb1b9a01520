#pragma once
// Per-user settings as named values. The editor stores them with QSettings
// (the registry on Windows); tests use a map.

#include <cstdint>
#include <optional>
#include <string>

namespace lootforge {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Nothing when the value is missing or not of the asked type. Numbers
    // are signed: window positions may be negative.
    virtual std::optional<std::string> readString(const std::string& key) const = 0;
    virtual std::optional<std::int32_t> readNumber(const std::string& key) const = 0;
    virtual void writeString(const std::string& key, const std::string& value) = 0;
    virtual void writeNumber(const std::string& key, std::int32_t value) = 0;
    virtual void remove(const std::string& key) = 0;
};

}  // namespace lootforge
