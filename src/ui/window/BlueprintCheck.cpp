/*
 * Builds a blueprint index on a background thread and hands it to the tree model and to receivers
 * of indexChanged. choose, restore, adopt and recheck decide which module applies and lead to
 * check, which starts the thread. The worker posts its result back to this object's thread, where
 * deliver accepts it only if no newer check has begun. The module picked for a document is kept in
 * the settings under a key made from the document's path.
 */
#include "ui/window/BlueprintCheck.h"

#include <QFile>
#include <QWidget>
#include <QThread>
#include <QUrl>

#include <algorithm>

#include "game/BlueprintIndexBuilder.h"
#include "game/GameInstall.h"
#include "model/SettingsStore.h"
#include "platform/GamePlatform.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"
#include "ui/browse/GameBrowser.h"
#include "ui/tree/TableTreeModel.h"

namespace lootforge::ui {

BlueprintCheck::BlueprintCheck(TableTreeModel& model, SettingsStore& settings, QWidget* window)
    : QObject(window), model_(model), settings_(settings), window_(window) {}

BlueprintCheck::~BlueprintCheck() {
    // A build reads only its own copies of the paths; it is let finish so
    // that no thread outlives the window. The threads are children of this
    // object, so one whose finished signal was still queued is deleted too.
    for (QThread* thread : running_) thread->wait();
}

std::string BlueprintCheck::settingsKey(const std::string& documentPath) {
    // The path is percent-encoded so that its separators make no groups.
    return "BlueprintModule/" +
           QUrl::toPercentEncoding(QFile::decodeName(QByteArray::fromStdString(documentPath))).toStdString();
}

void BlueprintCheck::choose(const std::string& documentPath) {
    const Answer answer = MessageBoxes::show(
        window_,
        tr("Check the blueprints against a module and its haks?\n\n"
           "Yes: choose the module file. No: check against the game alone."),
        Buttons::YesNoCancel, MessageIcon::Question);
    if (answer == Answer::Cancel) return;
    // Stays empty after No and is stored like a path: an empty value means the game alone, while a
    // missing one makes restore clear the index.
    std::string module;
    if (answer == Answer::Yes) {
        std::optional<QString> chosen = FileDialogs::openModule(window_);
        // Closing the file dialog without a choice leaves the stored module and the current index
        // as they were.
        if (!chosen || chosen->isEmpty()) return;
        module = QFile::encodeName(*chosen).toStdString();
    }
    if (!documentPath.empty()) settings_.writeString(settingsKey(documentPath), module);
    check(module);
}

void BlueprintCheck::restore(const std::string& documentPath) {
    std::optional<std::string> module;
    if (!documentPath.empty()) module = settings_.readString(settingsKey(documentPath));
    if (!module) {
        ++generation_;  // a check still running is for another document
        module_.reset();
        setIndex(nullptr);
        return;
    }
    check(*module);
}

void BlueprintCheck::adopt(const std::string& documentPath, const std::string& modulePath) {
    // Before a first check module_ holds no value and equals no path, so even an empty modulePath
    // goes on to a check.
    if (module_ == modulePath) return;
    if (!documentPath.empty()) settings_.writeString(settingsKey(documentPath), modulePath);
    check(modulePath);
}

void BlueprintCheck::recheck() {
    if (module_) check(*module_);
}

void BlueprintCheck::check(const std::string& modulePath) {
    module_ = modulePath;
    // Each check takes its own number. If check 5 starts while 4 still runs, the result of 4 finds
    // generation_ at 5 and is dropped.
    const int generation = ++generation_;
    // Read before the thread starts, so that the worker gets a copy and never touches settings_.
    const std::string gameFolder =
        settings_.readString(GameBrowser::kGameFolderKey).value_or(std::string());
    QThread* thread = QThread::create([this, generation, gameFolder, modulePath] {
        GameInstall game;
        game.setGameFolderSetting(gameFolder);
        game.locate();
        auto result = std::make_shared<BlueprintIndexResult>(
            buildBlueprintIndex(blueprintSearchPath(&game, modulePath, game.platform()), game.platform()));
        if (game.gameFolder().empty()) {
            // First among the warnings: it explains the others.
            std::vector<std::string>& warnings = result->warnings;
            warnings.emplace_back("The game was not found; only the module's own blueprints are known.");
            // Moves the warning just added from the end to the front, with the others kept in
            // order: a, b, new becomes new, a, b.
            std::rotate(warnings.begin(), warnings.end() - 1, warnings.end());
        }
        // The queued call runs deliver in this object's thread, since the model and the message
        // box must not be used from the worker.
        QMetaObject::invokeMethod(
            this, [this, generation, result] { deliver(generation, result); }, Qt::QueuedConnection);
    });
    thread->setParent(this);
    running_.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        // Taken off the list before deletion, so that the destructor does not wait on a thread
        // that is gone.
        running_.erase(std::remove(running_.begin(), running_.end(), thread), running_.end());
        thread->deleteLater();
    });
    thread->start(QThread::LowPriority);
}

void BlueprintCheck::deliver(int generation, std::shared_ptr<BlueprintIndexResult> result) {
    if (generation != generation_) return;  // a newer check is on its way
    // This pointer leads to the index but shares ownership of the whole result, which lives as
    // long as anyone holds the index.
    setIndex(std::shared_ptr<const BlueprintIndex>(result, &result->index));
    // A module error does not hold back the index: it is already in place when the message
    // appears.
    if (!result->moduleError.empty()) {
        MessageBoxes::show(window_, QFile::decodeName(QByteArray::fromStdString(result->moduleError)), Buttons::Ok,
                           MessageIcon::Warning);
    }
    emit checked();
}

void BlueprintCheck::setIndex(std::shared_ptr<const BlueprintIndex> index) {
    // The model comes first, so that slots of indexChanged find it already using the new index.
    model_.setBlueprintIndex(index);
    emit indexChanged(std::move(index));
}

}  // namespace lootforge::ui
