#pragma once
// The editor's blueprint browser: the Browse dialog over the installed game,
// which it finds on first use and keeps for the rest of the run, together
// with the Source entry last chosen.

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ui/browse/BlueprintBrowser.h"

namespace lootforge {
class GameInstall;
class SettingsStore;
namespace platform {
class GamePlatform;
}
}  // namespace lootforge

namespace lootforge::ui {

class BrowseDialog;

class GameBrowser : public BlueprintBrowser {
public:
    // The setting that names the game folder to look at after the registry.
    static constexpr const char* kGameFolderKey = "GameFolder";

    // Finds the game through `platform` (the system's when none is given)
    // and the GameFolder setting of `settings`.
    explicit GameBrowser(SettingsStore& settings,
                         std::unique_ptr<platform::GamePlatform> platform = nullptr);
    ~GameBrowser() override;
    GameBrowser(const GameBrowser&) = delete;
    GameBrowser& operator=(const GameBrowser&) = delete;

    // Locates the game, runs the Browse dialog and returns its choice.
    std::optional<std::string> browse(QWidget* parent, BrowseKind kind, const std::string& current) override;

    // The two halves of browse(), for tests that drive the dialog themselves:
    // locate the game (reporting when it is not found) and make the dialog;
    // then, after it has closed, take its choice and remember its source.
    std::unique_ptr<BrowseDialog> prepare(QWidget* parent, BrowseKind kind, const std::string& current);
    std::optional<std::string> conclude(const BrowseDialog& dialog);

    std::shared_ptr<const BlueprintIndex> knownBlueprints() const override { return known_; }
    void setKnownBlueprints(std::shared_ptr<const BlueprintIndex> index) { known_ = std::move(index); }

    // The game as last located; a folder the user chooses after a game was
    // found but could not be read brings a new one.
    GameInstall& game() { return *game_; }
    // The text of the Source entry of the last OK; empty before the first.
    const QString& lastSource() const { return lastSource_; }
    // The module file of the Source last chosen with OK since the last call,
    // when that Source was a module; nothing otherwise.
    std::optional<std::string> takeChosenModule() { return std::exchange(chosenModule_, std::nullopt); }

private:
    bool locateGame(QWidget* parent);
    // Tells that the game was not found and, where that can help, offers to
    // choose its folder; true when a folder was chosen and stored.
    bool reportNotFound(QWidget* parent);

    SettingsStore& settings_;
    std::shared_ptr<platform::GamePlatform> platform_;
    std::unique_ptr<GameInstall> game_;
    QString lastSource_;
    std::optional<std::string> chosenModule_;
    std::shared_ptr<const BlueprintIndex> known_;
};

}  // namespace lootforge::ui
