#pragma once
// The per-user settings in QSettings("Quillmoor", "lootforge"): on Windows
// the registry key HKEY_CURRENT_USER\Software\Quillmoor\lootforge, elsewhere
// Qt's native per-user store. Key parts are separated by '/'.

#include <QSettings>

#include "model/SettingsStore.h"

namespace lootforge::ui {

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();

    std::optional<std::string> readString(const std::string& key) const override;
    std::optional<std::int32_t> readNumber(const std::string& key) const override;
    void writeString(const std::string& key, const std::string& value) override;
    void writeNumber(const std::string& key, std::int32_t value) override;
    void remove(const std::string& key) override;

private:
    mutable QSettings settings_;
};

}  // namespace lootforge::ui
