/*
 * Holds the command and menu tables and builds one QAction per command from them. The constructor
 * walks kCommands once, giving each action its texts, shortcut, icon and id, and joins all their
 * triggered signals into a single triggered(id). Menus take their order from the layout spans and
 * fetch the matching actions by id.
 */
#include "ui/window/Commands.h"

#include <QAction>
#include <QIcon>

#include <array>

#include "model/ToolbarLayout.h"
#include "ui/Icons.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

// The part after a tab becomes the shortcut only for ids that takesShortcutFromText accepts. New
// and Open have their keys set in the constructor, where their tab text is merely cut off.
constexpr std::array kCommands{
    CommandSpec{command::New, "&New\tCtrl+N", "newAction"},
    CommandSpec{command::Open, "&Open...\tCtrl+O", "openAction"},
    CommandSpec{command::Save, "&Save", "saveAction"},
    CommandSpec{command::SaveAs, "Save &As...", "saveAsAction"},
    CommandSpec{command::Close, "&Close", "closeAction"},
    CommandSpec{command::ExportScript, "&Export Script...", "exportScriptAction"},
    CommandSpec{command::Exit, "E&xit", "exitAction"},
    CommandSpec{command::InsertNewIn, "Insert New In...", "insertNewInAction"},
    CommandSpec{command::InsertNewAfter, "Insert New After...", "insertNewAfterAction"},
    CommandSpec{command::InsertTable, "Insert Table...", "insertTableAction"},
    CommandSpec{command::Properties, "P&roperties...", "propertiesAction"},
    CommandSpec{command::TableProperties, "&Table Properties...", "tablePropertiesAction"},
    CommandSpec{command::MoveUp, "Move Up", "moveUpAction"},
    CommandSpec{command::MoveDown, "Move Down", "moveDownAction"},
    CommandSpec{command::Delete, "Delete", "deleteAction"},
    CommandSpec{command::About, "&About ...", "aboutAction"},
    CommandSpec{command::Customize, "Customize...", "customizeAction"},
    CommandSpec{command::Find, "&Find...\tCtrl+F", "findAction"},
    CommandSpec{command::FindNext, "Find &Next\tF3", "findNextAction"},
    CommandSpec{command::FindPrevious, "Find Pre&vious\tShift+F3", "findPreviousAction"},
    CommandSpec{command::FindReferences, "Find &References\tShift+F12", "findReferencesAction"},
    CommandSpec{command::GoToTable, "&Go to Table\tF12", "goToTableAction"},
    CommandSpec{command::CheckBlueprints, "Check &Blueprints Against...", "checkBlueprintsAction"},
    CommandSpec{command::Cut, "Cu&t\tCtrl+X", "cutAction"},
    CommandSpec{command::Copy, "&Copy\tCtrl+C", "copyAction"},
    CommandSpec{command::Paste, "&Paste\tCtrl+V", "pasteAction"},
    CommandSpec{command::Duplicate, "&Duplicate\tCtrl+D", "duplicateAction"},
};

// 0 can mark a separator because no command has that id.
constexpr std::array kEditMenu{
    command::Cut,         command::Copy,            command::Paste, command::Duplicate, 0,
    command::InsertNewIn, command::InsertNewAfter, command::InsertTable, 0,
    command::Properties,  command::TableProperties, 0,
    command::MoveUp,      command::MoveDown,        0,
    command::Delete,
};

constexpr std::array kFindMenu{command::Find, command::FindNext, command::FindPrevious};
constexpr std::array kWhereUsedMenu{command::FindReferences, command::GoToTable};

}  // namespace

// Besides naming the group, this decides which shortcuts are limited to the tree's focus and which
// are read from the menu text.
bool isClipboardCommand(int id) {
    return id == command::Cut || id == command::Copy || id == command::Paste || id == command::Duplicate;
}

namespace {

// Commands whose shortcut is the text after the tab of their menu text.
bool takesShortcutFromText(int id) {
    // A new command with a tab in its menu text has to be listed here too; otherwise the text
    // stays unsplit and no shortcut is set from it.
    return isClipboardCommand(id) || id == command::Find || id == command::FindNext || id == command::FindPrevious ||
           id == command::FindReferences || id == command::GoToTable;
}

}  // namespace

// The spans point into constant arrays with static lifetime, so callers may keep them.
std::span<const CommandSpec> commandTable() { return kCommands; }
std::span<const int> editMenuLayout() { return kEditMenu; }
std::span<const int> findMenuLayout() { return kFindMenu; }
std::span<const int> whereUsedMenuLayout() { return kWhereUsedMenu; }

CommandActions::CommandActions(QObject* parent) : QObject(parent) {
    for (const CommandSpec& spec : kCommands) {
        // Each action is a child of this object and is deleted with it; actions_ only refers to
        // them.
        auto* action = new QAction(tr(spec.menuText), this);
        action->setObjectName(QString::fromLatin1(spec.objectName));
        action->setData(spec.id);
        const QString status = commandPart(spec.id, 0);
        // Tooltips are cut to their first 79 characters.
        const QString tip = commandPart(spec.id, 1).left(79);
        const QString label = commandPart(spec.id, 2);
        action->setStatusTip(status);
        // Without a tooltip string the menu text serves, less its mnemonic mark: "Save &As..."
        // shows as "Save As...".
        action->setToolTip(tip.isEmpty() ? action->text().remove(QLatin1Char('&')) : tip);
        // When no label is set, Qt derives the icon text from the action's text.
        if (!label.isEmpty()) action->setIconText(label);
        // Save holds Ctrl+S while it is enabled, and the window while it is
        // not (Ctrl+S saves always); the others belong to their actions.
        if (spec.id == command::New) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        if (spec.id == command::Open) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        if (spec.id == command::Save) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        // Two sequences, so that the command answers to Alt with either the question mark or the
        // slash, which share a key on many keyboards.
        if (spec.id == command::About)
            action->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Question), QKeySequence(Qt::ALT | Qt::Key_Slash)});
        // For "&Find...\tCtrl+F" section 1 is "Ctrl+F", parsed as portable text so that the key
        // names do not depend on the platform's or language's spelling.
        if (takesShortcutFromText(spec.id))
            action->setShortcut(QKeySequence(action->text().section(QLatin1Char('\t'), 1), QKeySequence::PortableText));
        // The clipboard keys belong to the tree (the window adds these
        // actions to it), so that Ctrl+C in a panel's table or the find bar
        // stays theirs.
        if (isClipboardCommand(spec.id)) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Must come after the shortcut was read, since it removes the part after the tab:
        // "&Find...\tCtrl+F" becomes "&Find...". Left in, the tab text would stand as a second
        // source for the key shown in the menu.
        if (spec.id == command::New || spec.id == command::Open || takesShortcutFromText(spec.id)) {
            // The shortcut is shown from the action's own shortcut.
            action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
        }
        // Commands that cannot stand on the toolbar have no button entry and keep an empty icon.
        if (const ToolbarButton* button = findToolbarButton(spec.id)) action->setIcon(toolbarIcon(button->image));
        // The id is captured by value, so the handler needs nothing of the loop variable later.
        connect(action, &QAction::triggered, this, [this, id = spec.id] { emit triggered(id); });
        actions_[spec.id] = action;
    }
}

// Gives null for an id outside the command table, such as those of recent files; MainToolBar uses
// this to skip unknown buttons.
QAction* CommandActions::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}


}  // namespace lootforge::ui
