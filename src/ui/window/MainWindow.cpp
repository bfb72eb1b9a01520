/*
 * Builds the editor window and carries commands from its menus, toolbar and keys to the code that
 * does the work. An action's trigger reaches runCommand with a command id, which goes to the
 * document commands, the search, a dialog or the tree editing; then the saved mark, the title and
 * the enabled states are brought up to date. Tree edits and drops are recorded in the undo
 * history, whose own two actions go through restoreStep instead. Model, selection and clipboard
 * signals ask for a refresh through refreshSoon, which merges a burst into one. Closing first asks
 * the document commands, then stores the window's placement.
 */
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

#include "model/SettingsStore.h"
#include "model/ToolbarLayout.h"
#include "resources/StringTable.h"
#include "script/ScriptExporter.h"
#include "ui/window/CommandStates.h"
#include "ui/odds/DropOddsPanel.h"
#include "ui/window/Commands.h"
#include "ui/window/EditCommands.h"
#include "ui/EditorDialogs.h"
#include "ui/FileDialogs.h"
#include "ui/find/FindBar.h"
#include "ui/Icons.h"
#include "ui/window/MainToolBar.h"
#include "ui/MessageBoxes.h"
#include "ui/window/RecentFilesMenu.h"
#include "ui/find/ReferencesPanel.h"
#include "ui/find/SearchCommands.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"
#include "ui/tree/TreeDragDrop.h"
#include "ui/Texts.h"
#include "ui/tree/TreeViewState.h"
#include "ui/window/BlueprintCheck.h"
#include "ui/window/UndoHistory.h"
#include "ui/window/WindowPlacement.h"

namespace lootforge::ui {
namespace {

const char* const kPlacementKey = "WindowPlacement2";
// "0" keeps the panel hidden at the next start; a missing value or any other text shows it.
const char* const kOddsShownKey = "DropOddsShown";

}  // namespace

// The steps below depend on their order: the model comes before the views and panels that take it,
// and the actions, the history, the panels and the recent list before buildMenus, which uses them
// all.
MainWindow::MainWindow(SettingsStore& settings, EditorDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), settings_(settings), dialogs_(dialogs), prompter_(this),
      commands_(doc_, *this, recent_) {
    setObjectName(QStringLiteral("mainWindow"));
    doc_.setPrompter(&prompter_);
    // Made before the model observes the document and before any signal is connected, so the
    // handlers for a replaced document do not run for this first one. The end of the constructor
    // selects the root and sets the title itself.
    doc_.newDocument(true);

    model_ = new TableTreeModel(doc_, this);
    model_->setIconProvider([](ImageKind kind) { return treeIcon(static_cast<int>(kind)); });
    doc_.setObserver(model_);
    tree_ = new TableTree(this);
    // Qt gives the view a new selection model here, so this must come before the odds panel and
    // the selectionChanged connection take tree_->selectionModel().
    tree_->setModel(model_);
    // The find bar stands over the tree, hidden until Find opens it.
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    findBar_ = new FindBar(centre);
    findBar_->hide();
    column->addWidget(findBar_);
    column->addWidget(tree_);
    setCentralWidget(centre);
    references_ = new ReferencesPanel(doc_, this);
    addDockWidget(Qt::BottomDockWidgetArea, references_);
    references_->hide();
    odds_ = new DropOddsPanel(doc_, *model_, *tree_->selectionModel(), this);
    addDockWidget(Qt::RightDockWidgetArea, odds_);
    resizeDocks({odds_}, {odds_->sizeHint().width()}, Qt::Horizontal);

    actions_ = new CommandActions(this);
    connect(actions_, &CommandActions::triggered, this, &MainWindow::runCommand);
    edit_ = std::make_unique<EditCommands>(doc_, *model_, *tree_, dialogs_, this);
    history_ = new UndoHistory(doc_, this);
    // Undo and redo belong to the history and have no command id, so they bypass runCommand and
    // must not be recorded as steps themselves.
    connect(history_->undoAction(), &QAction::triggered, this, [this] { restoreStep(true); });
    connect(history_->redoAction(), &QAction::triggered, this, [this] { restoreStep(false); });
    connect(history_, &UndoHistory::modifiedChanged, this, &QWidget::setWindowModified);
    // A document's blueprints are checked against the module last chosen for it.
    blueprints_ = new BlueprintCheck(*model_, settings_, this);
    connect(blueprints_, &BlueprintCheck::indexChanged, this,
            [this](std::shared_ptr<const BlueprintIndex> index) {
                // The panel gets a copy of the pointer first; the move in the next call leaves
                // index empty, so the two cannot change places.
                odds_->setKnownBlueprints(index);
                dialogs_.setKnownBlueprints(std::move(index));
            });
    // New, Open and Close start an empty history, and so does an Open that
    // failed after the document was emptied. The document's path is set after
    // its load, so the blueprint check waits for it.
    connect(model_, &TableTreeModel::documentReplaced, this, [this] {
        history_->clear();
        updateTitle();
        // The lambda reads doc_.path when it runs, not when it is queued, and so sees the path of
        // the new document.
        QMetaObject::invokeMethod(blueprints_, [this] { blueprints_->restore(doc_.path); }, Qt::QueuedConnection);
    });
    search_ = new SearchCommands(doc_, *model_, *tree_, *findBar_, *references_, this);
    connect(search_, &SearchCommands::findTextChanged, this, &MainWindow::refreshSoon);

    // Before buildMenus, because the recent files menu fills itself from this list as it is
    // constructed.
    recent_.load(settings_);
    buildMenus();

    toolBar_ = new MainToolBar(*actions_, this);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    toolBar_->setButtonLayout(loadToolbarLayout(settings_));
    toolBar_->setOptions(loadToolbarOptions(settings_));

    // "Ready" stands in the status bar whenever no status text is shown.
    auto* ready = new QLabel(text(57345), this);
    ready->setObjectName(QStringLiteral("readyLabel"));
    statusBar()->addWidget(ready, 1);

    // Ctrl+S saves also while Save is disabled; an untitled document goes to
    // Save As. The window's key stands in for Save's own only while Save is
    // disabled, so that the two never compete for one press.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, [this] { runCommand(command::Save); });
    QAction* saveAction = actions_->action(command::Save);
    // enabledChanged reports changes only, so the starting state is copied by hand.
    save->setEnabled(!saveAction->isEnabled());
    connect(saveAction, &QAction::enabledChanged, save, [save](bool enabled) { save->setEnabled(!enabled); });

    connect(tree_, &TableTree::deletePressed, this, [this] {
        // A refresh asked for by the last selection change may still be waiting in the event loop,
        // and runCommand does not check the enabled state. Delete is therefore worked out afresh
        // and tested here.
        refreshCommandStates();
        if (actions_->action(command::Delete)->isEnabled()) runCommand(command::Delete);
    });
    connect(tree_, &TableTree::contextMenuAboutToOpen, this, &MainWindow::refreshCommandStates);
    // Cut, Copy, Paste and Duplicate: their keys work in the tree; Paste
    // follows what the clipboard holds.
    for (const CommandSpec& spec : commandTable())
        if (isClipboardCommand(spec.id)) tree_->addAction(actions_->action(spec.id));
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MainWindow::refreshSoon);
    // Drag and drop: each drop is one step of the history.
    dragDrop_ = std::make_unique<TreeDragDrop>(doc_, *model_);
    // The drop's own result travels out through `dropped`, apart from what record returns. It
    // stays false when memory runs out inside the drop, and the exception ends here instead of
    // passing into Qt's event handling.
    dragDrop_->setStepRunner([this](const QString& name, const std::function<bool()>& drop) {
        bool dropped = false;
        try {
            history_->record(name, [&] { dropped = drop(); });
        } catch (const std::bad_alloc&) {
            reportOutOfMemory();
        }
        refreshSoon();
        return dropped;
    });
    model_->setDragDrop(dragDrop_.get());
    tree_->enableDragAndDrop();
    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::refreshSoon);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &MainWindow::refreshSoon);
    // rowsMoved has other parameters than the two signals above, so it cannot stand in the same
    // list.
    connect(model_, &QAbstractItemModel::rowsMoved, this, &MainWindow::refreshSoon);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // After a rebuild the Treasure Tables root is selected.
        tree_->setCurrentIndex(model_->rootIndex(TableType::Treasure));
        refreshSoon();
    });
    tree_->setCurrentIndex(model_->rootIndex(TableType::Treasure));
    tree_->setFocus();
    updateTitle();
    refreshCommandStates();
}

MainWindow::~MainWindow() {
    // Members are destroyed before the window's child objects, so the model outlives both the drag
    // and drop helper and the document. The links between them are cut here, while all three still
    // exist.
    model_->setDragDrop(nullptr);
    doc_.setObserver(nullptr);
}

// The Edit menu and the tree's context menu hold the same action objects, so one setEnabled shows
// in both. Undo, redo and the find commands stand in the Edit menu only.
void MainWindow::buildMenus() {
    auto action = [this](int id) { return actions_->action(id); };

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    for (int id : {command::New, command::Open, command::Save, command::SaveAs, command::Close})
        file->addAction(action(id));
    file->addSeparator();
    file->addAction(action(command::ExportScript));
    file->addSeparator();
    recentMenu_ = new RecentFilesMenu(recent_, this);
    connect(recentMenu_, &RecentFilesMenu::fileChosen, this, [this](std::size_t n) {
        // Entries count from 1 and ids from FirstRecentFile: entry 3 becomes FirstRecentFile + 2,
        // and runCommand adds the 1 back.
        runCommand(static_cast<int>(command::FirstRecentFile + n - 1));
    });
    file->addMenu(recentMenu_);
    file->addSeparator();
    file->addAction(action(command::Exit));

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addAction(history_->undoAction());
    edit->addAction(history_->redoAction());
    edit->addSeparator();
    treeMenu_ = new QMenu(this);
    treeMenu_->setObjectName(QStringLiteral("treeContextMenu"));
    for (int id : editMenuLayout()) {
        // An id of 0 marks a separator in the layout.
        if (id == 0) {
            edit->addSeparator();
            treeMenu_->addSeparator();
        } else {
            edit->addAction(action(id));
            treeMenu_->addAction(action(id));
        }
    }
    edit->addSeparator();
    for (int id : findMenuLayout()) edit->addAction(action(id));
    for (QMenu* menu : {edit, treeMenu_}) {
        menu->addSeparator();
        for (int id : whereUsedMenuLayout()) menu->addAction(action(id));
    }
    tree_->setContextMenu(treeMenu_);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    view->addAction(odds_->toggleViewAction());
    view->addAction(references_->toggleViewAction());
    view->addSeparator();
    view->addAction(action(command::CheckBlueprints));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(action(command::About));

    // The tree's context menu is not in this list because contextMenuAboutToOpen already refreshes
    // the states for it.
    for (QMenu* menu : {file, edit, help})
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::refreshCommandStates);
}

void MainWindow::refreshSoon() {
    // Signals that arrive before the timer fires share its one refresh: a paste that inserts 50
    // rows one by one works out the states once, when control is back in the event loop.
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so that a signal raised during it can ask for another.
        refreshPending_ = false;
        refreshCommandStates();
    });
}

void MainWindow::refreshCommandStates() {
    TreeSelection selection = edit_->selection();
    // The find text is the search's to know, so it is added to what the tree's selection tells.
    selection.hasFindText = search_->hasFindText();
    for (const CommandSpec& spec : commandTable())
        actions_->action(spec.id)->setEnabled(isCommandEnabled(spec.id, selection, doc_.modified));
}

void MainWindow::updateTitle() {
    const QString path = doc_.path.empty() ? QString() : fromNativePath(doc_.path);
    // The explicit title set below takes the place of the one Qt would derive from this path.
    setWindowFilePath(path);
    const QString name = path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName();
    setWindowTitle(name + QStringLiteral("[*] - ") + text(strings::Caption));
    setWindowModified(doc_.modified);
}

// The enabled state is not looked at, which is what lets the window's Ctrl+S save while Save is
// disabled. Callers that care, such as the Delete key, test the action first. An exception for
// lack of memory ends inside, and the updates after the switch run in that case too.
void MainWindow::runCommand(int id) {
    try {
        switch (id) {
        case command::New: commands_.newDocument(); break;
        case command::Open: commands_.open(); break;
        case command::Save: commands_.save(); break;
        case command::SaveAs: commands_.saveAs(); break;
        case command::Close: commands_.close(); break;
        case command::ExportScript: exportScript(); break;
        case command::Exit: close(); break;
        case command::About: dialogs_.about(this); break;
        case command::Customize: customizeToolbar(); break;
        case command::Find:
        case command::FindNext:
        case command::FindPrevious:
        case command::FindReferences:
        case command::GoToTable: search_->run(id); break;
        case command::CheckBlueprints: blueprints_->choose(doc_.path); break;
        default:
            // Sixteen ids are kept for recent files: FirstRecentFile opens entry 1 and
            // FirstRecentFile + 15 entry 16. An id outside this range that no case above names is
            // an edit of the tree and becomes a step of the history.
            if (id >= command::FirstRecentFile && id < command::FirstRecentFile + 16)
                commands_.openRecent(static_cast<std::size_t>(id - command::FirstRecentFile + 1));
            else if (history_->record(undoStepName(id), [this, id] { edit_->run(id); }))
                model_->labelsChanged();  // dialogs write fields in place: every label is asked for again
        }
    } catch (const std::bad_alloc&) {
        // The document stays as it was before the command, or as far as it got.
        reportOutOfMemory();
    }
    // The module whose blueprints a dialog browsed is the one the document is for.
    if (std::optional<std::string> module = dialogs_.takeChosenModule()) blueprints_->adopt(doc_.path, *module);
    // A save (also the one a question about unsaved changes offers) makes
    // this state the unmodified one.
    if (!doc_.modified) history_->markSaved();
    updateTitle();
    refreshCommandStates();
}

void MainWindow::restoreStep(bool undo) {
    // Taken before the step, since a model reset during it would select the Treasure Tables root;
    // restoring afterwards puts the user's view back. That happens also when the step ran out of
    // memory.
    const TreeViewState view = TreeViewState::capture(*tree_, *model_);
    try {
        undo ? history_->undo() : history_->redo();
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
    }
    view.restore(*tree_, *model_);
    updateTitle();
    refreshCommandStates();
}

void MainWindow::reportOutOfMemory() {
    MessageBoxes::show(this, text(strings::NotEnoughMemory), Buttons::Ok, MessageIcon::Error);
}

void MainWindow::exportScript() {
    std::optional<ExportOptions> options = dialogs_.chooseExport(this);
    // Without options there is nothing to export, and the command ends quietly.
    if (!options) return;
    ScriptExporter::run(doc_, *options, prompter_);
}

void MainWindow::customizeToolbar() {
    const ToolbarChoice chosen = dialogs_.customizeToolbar(this, {toolBar_->buttonLayout(), toolBar_->options()});
    // The dialog returns a choice however it is closed, so there is no cancelled case to tell
    // apart.
    storeToolbarOptions(settings_, chosen.options);
    toolBar_->setOptions(chosen.options);
    toolBar_->setButtonLayout(chosen.layout);
    // The layout is read back from the toolbar, not taken from the dialog: setButtonLayout may
    // leave out ids or fall back on the default buttons, and the settings should hold what is
    // really shown. It must therefore follow the call above.
    storeToolbarLayout(settings_, toolBar_->buttonLayout());
    refreshSoon();
}

void MainWindow::restorePlacement() {
    const auto stored = settings_.readString(kPlacementKey);
    // A stored text that cannot be parsed counts as nothing stored, and the window opens as on a
    // first start.
    const auto placement = stored ? WindowPlacement::parse(fromAnsi(*stored)) : std::nullopt;
    odds_->setVisible(settings_.readString(kOddsShownKey).value_or("1") != "0");
    if (placement) {
        placement->restore(*this);
    } else if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect frame = WindowPlacement::firstStartFrame(screen->availableGeometry());
        setGeometry(frame);
        show();
        // The frame with the window system's decorations is what must fit;
        // they are known once the window is shown.
        const QRect outer = frameGeometry(), inner = geometry();
        // setGeometry places the area inside the decorations, so these hang over the wanted frame
        // at first. With a frame of 1200 by 800 and margins of 8 left, right and below and 30
        // above, the inside becomes 1184 by 762 and the whole window fills exactly 1200 by 800.
        const QMargins decorations(inner.left() - outer.left(), inner.top() - outer.top(),
                                   outer.right() - inner.right(), outer.bottom() - inner.bottom());
        if (!decorations.isNull()) setGeometry(frame.marginsRemoved(decorations));
    } else {
        show();
    }
    // Last, because fitDocks measures the window's width.
    fitDocks();
}

void MainWindow::fitDocks() {
    if (odds_->isHidden()) return;
    // The panel's wish, but never more than two fifths of the window: the
    // tree is what the window is for.
    const int width = std::min(odds_->sizeHint().width(), this->width() * 2 / 5);
    resizeDocks({odds_}, {width}, Qt::Horizontal);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Starts as false so that running out of memory while asking keeps the window, and the unsaved
    // work in it, open.
    bool canClose = false;
    try {
        canClose = commands_.canCloseWindow();
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
    }
    if (!canClose) {
        event->ignore();
        return;
    }
    // Written only once closing is certain; a refused close leaves the stored values alone.
    settings_.writeString(kPlacementKey, toAnsi(WindowPlacement::of(*this).format()));
    // isHidden tells the panel's own state, whereas isVisible would also be false whenever the
    // window itself is not showing.
    settings_.writeString(kOddsShownKey, odds_->isHidden() ? "0" : "1");
    event->accept();
}

// DocumentHost ------------------------------------------------------------------------

std::optional<std::string> MainWindow::chooseOpenPath() {
    // Dialogs speak QString and the document commands native path strings, so the path is
    // converted here; no choice is passed on as nullopt.
    auto path = FileDialogs::openDocument(this);
    if (!path) return std::nullopt;
    return toNativePath(*path);
}

std::optional<std::string> MainWindow::chooseSavePath() {
    auto path = FileDialogs::saveDocument(this);
    if (!path) return std::nullopt;
    return toNativePath(*path);
}

void MainWindow::recentFilesChanged() {
    // closeEvent does not store the list, so each change is written at once. The menu refers to
    // this same list and only has to be rebuilt.
    recent_.store(settings_);
    recentMenu_->rebuild();
}

void MainWindow::beep() { QApplication::beep(); }

}  // namespace lootforge::ui
