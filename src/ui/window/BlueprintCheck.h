#pragma once
// Which module a document's blueprints are checked against, remembered per
// document path in the settings, and the blueprint index built for it on a
// worker thread and handed to the table tree, which marks the entries whose
// blueprint is missing.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QThread;
class QWidget;

namespace lootforge {
class SettingsStore;
class BlueprintIndex;
struct BlueprintIndexResult;
}  // namespace lootforge

namespace lootforge::ui {

class TableTreeModel;

class BlueprintCheck : public QObject {
    Q_OBJECT
public:
    BlueprintCheck(TableTreeModel& model, SettingsStore& settings, QWidget* window);
    ~BlueprintCheck() override;

    // View > Check Blueprints Against...: asks for a module file, or the game
    // alone, remembers the choice for `documentPath` (when it has one) and
    // checks. Cancel leaves everything as it was.
    void choose(const std::string& documentPath);
    // After a document was opened or made: checks against the choice
    // remembered for its path, or drops the marks when there is none.
    void restore(const std::string& documentPath);
    // Builds the index of the game and `modulePath` (empty: the game alone)
    // off the window's thread; the tree gets it when it is done, unless a
    // newer check was asked for meanwhile.
    void check(const std::string& modulePath);
    // The Browse dialog's Source named `modulePath`: that is the module the
    // document is for. Remembered for `documentPath` and checked, unless it
    // is already the module checked against.
    void adopt(const std::string& documentPath, const std::string& modulePath);
    // Checks again with the last choice (after the game files changed).
    void recheck();

    bool isBusy() const { return !running_.empty(); }
    // The module of the last check; nothing before the first or after a
    // restore found no choice; empty: the game alone.
    const std::optional<std::string>& module() const { return module_; }

    // The settings key that holds the choice for a document path.
    static std::string settingsKey(const std::string& documentPath);

signals:
    // The tree has the index of the last check.
    void checked();
    // The tree was given `index` (null: the marks were dropped).
    void indexChanged(std::shared_ptr<const lootforge::BlueprintIndex> index);

private:
    void deliver(int generation, std::shared_ptr<BlueprintIndexResult> result);
    void setIndex(std::shared_ptr<const BlueprintIndex> index);

    TableTreeModel& model_;
    SettingsStore& settings_;
    QWidget* window_;
    std::optional<std::string> module_;
    int generation_ = 0;
    std::vector<QThread*> running_;
};

}  // namespace lootforge::ui
