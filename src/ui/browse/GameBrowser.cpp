#include "ui/browse/GameBrowser.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "game/GameInstall.h"
#include "model/SettingsStore.h"
#include "platform/GamePlatform.h"
#include "resources/StringTable.h"
#include "ui/browse/BrowseDialog.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"
#include "ui/Texts.h"
#include "ui/WaitCursor.h"

namespace lootforge::ui {
namespace {

// Hands every question to the one platform of the run, so that a game
// install can be made afresh without a new platform.
class SharedPlatform : public platform::GamePlatform {
public:
    explicit SharedPlatform(std::shared_ptr<platform::GamePlatform> platform) : platform_(std::move(platform)) {}
    char separator() const override { return platform_->separator(); }
    std::optional<std::string> registryGameFolder() override { return platform_->registryGameFolder(); }
    std::vector<std::string> candidateGameFolders() override { return platform_->candidateGameFolders(); }
    std::optional<std::string> userModulesFolder() override { return platform_->userModulesFolder(); }
    std::string iniValue(const std::string& iniPath, const std::string& section, const std::string& key) override {
        return platform_->iniValue(iniPath, section, key);
    }
    std::vector<std::string> moduleFiles(const std::string& folder) override {
        return platform_->moduleFiles(folder);
    }
    std::vector<std::string> folderFiles(const std::string& folder) override {
        return platform_->folderFiles(folder);
    }

private:
    std::shared_ptr<platform::GamePlatform> platform_;
};

std::unique_ptr<GameInstall> makeInstall(const std::shared_ptr<platform::GamePlatform>& platform) {
    return std::make_unique<GameInstall>(std::make_unique<SharedPlatform>(platform));
}

QString pathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

GameBrowser::GameBrowser(SettingsStore& settings, std::unique_ptr<platform::GamePlatform> platform)
    : settings_(settings),
      platform_(platform ? std::move(platform) : platform::makeSystemGamePlatform()),
      game_(makeInstall(platform_)) {}

GameBrowser::~GameBrowser() = default;

std::optional<std::string> GameBrowser::browse(QWidget* parent, BrowseKind kind, const std::string& current) {
    std::unique_ptr<BrowseDialog> dialog = prepare(parent, kind, current);
    dialog->exec();
    return conclude(*dialog);
}

std::unique_ptr<BrowseDialog> GameBrowser::prepare(QWidget* parent, BrowseKind kind, const std::string& current) {
    // Without the game the dialog opens empty; only Cancel closes it.
    locateGame(parent);
    return std::make_unique<BrowseDialog>(*game_, kind, current, lastSource_, parent);
}

std::optional<std::string> GameBrowser::conclude(const BrowseDialog& dialog) {
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    if (!dialog.source().isEmpty()) lastSource_ = dialog.source();
    if (!dialog.sourceModule().empty()) chosenModule_ = dialog.sourceModule();
    return dialog.resref();
}

bool GameBrowser::locateGame(QWidget* parent) {
    for (;;) {
        {
            WaitCursor wait;
            game_->setGameFolderSetting(settings_.readString(kGameFolderKey).value_or(std::string()));
            if (game_->locate()) return true;
        }
        if (!reportNotFound(parent)) return false;
    }
}

bool GameBrowser::reportNotFound(QWidget* parent) {
#if defined(Q_OS_WIN)
    // The classic game records itself in the registry; the message says so.
    (void)parent;
    MessageBoxes::show(nullptr, text(strings::GameNotFound), Buttons::Ok);
    return false;
#else
    // No registry here: say where the game was looked for and let the user
    // name its folder.
    QStringList folders;
    const std::string setting = settings_.readString(kGameFolderKey).value_or(std::string());
    if (!game_->gameFolder().empty()) {
        folders << pathText(game_->gameFolder());  // found, but its files could not be read
    } else {
        if (!setting.empty()) folders << pathText(setting);
        for (const std::string& folder : platform_->candidateGameFolders()) folders << pathText(folder);
    }
    QString message = text(strings::GameNotFoundChooseFolder);
    message.replace(QStringLiteral("%s"), folders.join(QStringLiteral("\r\n")));
    if (MessageBoxes::show(parent, message, Buttons::YesNo, MessageIcon::Question) != Answer::Yes) return false;

    const QString start = setting.empty() ? QDir::homePath() : pathText(setting);
    std::optional<QString> chosen = FileDialogs::chooseFolder(parent, text(strings::ChooseGameFolderTitle), start);
    if (!chosen || chosen->isEmpty()) return false;
    settings_.writeString(kGameFolderKey, QFile::encodeName(QDir::toNativeSeparators(*chosen)).toStdString());
    // A game install that found a folder never looks again; the chosen
    // folder needs a fresh one.
    if (!game_->gameFolder().empty()) game_ = makeInstall(platform_);
    return true;
#endif
}

}  // namespace lootforge::ui
