#pragma once
// The editor's only top-level window: menu bar, toolbar, the table tree with
// its find bar, the References panel and a status bar over one open document. It wires the command table to the
// document commands, the Edit commands and the dialogs, and keeps the
// enabled states fresh.

#include <QMainWindow>

#include <memory>

#include "model/DocumentCommands.h"
#include "model/RecentFileList.h"
#include "model/TableDocument.h"
#include "ui/QtPrompter.h"

class QMenu;
class QToolBar;

namespace lootforge {
class SettingsStore;
}

namespace lootforge::ui {

class BlueprintCheck;
class CommandActions;
class DropOddsPanel;
class EditCommands;
class EditorDialogs;
class FindBar;
class MainToolBar;
class RecentFilesMenu;
class ReferencesPanel;
class SearchCommands;
class TableTree;
class TableTreeModel;
class TreeDragDrop;
class UndoHistory;

class MainWindow : public QMainWindow, private DocumentHost {
    Q_OBJECT
public:
    MainWindow(SettingsStore& settings, EditorDialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    TableDocument& document() { return doc_; }
    TableTreeModel& treeModel() { return *model_; }
    TableTree& tree() { return *tree_; }
    CommandActions& actions() { return *actions_; }
    MainToolBar& toolBar() { return *toolBar_; }
    QMenu& treeContextMenu() { return *treeMenu_; }
    RecentFileList& recentFiles() { return recent_; }
    UndoHistory& history() { return *history_; }
    DropOddsPanel& oddsPanel() { return *odds_; }
    BlueprintCheck& blueprintCheck() { return *blueprints_; }
    TreeDragDrop& dragDrop() { return *dragDrop_; }

    // Runs command `id` as if chosen from the menu.
    void runCommand(int id);
    // Works out the enabled state of every command from the selection.
    void refreshCommandStates();
    // Shows the window where it was last closed; the first time (nothing
    // stored) at a size that suits the screen, centred on it.
    void restorePlacement();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // DocumentHost
    std::optional<std::string> chooseOpenPath() override;
    std::optional<std::string> chooseSavePath() override;
    void recentFilesChanged() override;
    void beep() override;

    void buildMenus();
    // The title names the document ("hoard.xml[*] - Lootforge Editor",
    // "Untitled[*] - ..."); Qt shows the [*] as "*" while it is modified.
    void updateTitle();
    // Gives the tree most of the width beside the Drop Odds panel.
    void fitDocks();
    void exportScript();
    void reportOutOfMemory();
    void customizeToolbar();
    void refreshSoon();
    // Undo or redo one step, keeping the tree's expanded items and selection.
    void restoreStep(bool undo);

    SettingsStore& settings_;
    EditorDialogs& dialogs_;
    QtPrompter prompter_;
    TableDocument doc_;
    RecentFileList recent_;
    DocumentCommands commands_;
    TableTreeModel* model_;
    TableTree* tree_;
    CommandActions* actions_;
    MainToolBar* toolBar_;
    DropOddsPanel* odds_;
    BlueprintCheck* blueprints_;
    RecentFilesMenu* recentMenu_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    std::unique_ptr<EditCommands> edit_;
    std::unique_ptr<TreeDragDrop> dragDrop_;
    UndoHistory* history_;
    FindBar* findBar_ = nullptr;
    ReferencesPanel* references_ = nullptr;
    SearchCommands* search_ = nullptr;
    bool refreshPending_ = false;
};

}  // namespace lootforge::ui
