#pragma once
// Game discovery in the one folder given on the command line: no registry,
// no usual install folders; the user's own folders stay the system's.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GamePlatform.h"

namespace lootforge::cli {

class FolderOnlyPlatform : public platform::GamePlatform {
public:
    explicit FolderOnlyPlatform(std::unique_ptr<platform::GamePlatform> system)
        : system_(std::move(system)) {}
    std::optional<std::string> registryGameFolder() override { return std::nullopt; }
    std::vector<std::string> candidateGameFolders() override { return {}; }
    std::optional<std::string> userModulesFolder() override { return system_->userModulesFolder(); }

private:
    std::unique_ptr<platform::GamePlatform> system_;
};

}  // namespace lootforge::cli
