/*
 * Builds one QAction for each row of a fixed command table and funnels all their triggers into one
 * signal that carries the command id. The constructor walks the table once and sets texts, tips,
 * shortcuts and icons; action() then finds the result by id. The edit menu's order is a separate
 * list of the same ids, so a new command needs a table row before a menu can show it.
 */
#include "ui/Commands.h"

#include <QAction>
#include <QIcon>

#include <array>

#include "model/ToolbarLayout.h"
#include "ui/Icons.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

// In a menu text, & marks the mnemonic letter and Qt shows what follows the tab in the shortcut
// column. The texts are read as Latin-1, so other characters would come out wrong.
constexpr std::array kCommands{
    CommandSpec{command::New, "&New\tCtrl+N", "newAction"},
    CommandSpec{command::Open, "&Open...\tCtrl+O", "openAction"},
    CommandSpec{command::Save, "&Save\tCtrl+S", "saveAction"},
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
};

// Each 0 parts two groups and has no action behind it.
constexpr std::array kEditMenu{
    command::InsertNewIn, command::InsertNewAfter, command::InsertTable, 0,
    command::Properties,  command::TableProperties, 0,
    command::MoveUp,      command::MoveDown,        0,
    command::Delete,
};

}  // namespace

std::span<const CommandSpec> commandTable() { return kCommands; }
std::span<const int> editMenuLayout() { return kEditMenu; }

CommandActions::CommandActions(QObject* parent) : QObject(parent) {
    for (const CommandSpec& spec : kCommands) {
        // The parent owns the action, so the pointers kept in actions_ need no delete.
        auto* action = new QAction(QString::fromLatin1(spec.menuText), this);
        action->setObjectName(QString::fromLatin1(spec.objectName));
        action->setData(spec.id);
        const QString status = commandPart(spec.id, 0);
        const QString tip = commandPart(spec.id, 1).left(79);
        const QString label = commandPart(spec.id, 2);
        action->setStatusTip(status);
        // Without a tip the menu text stands in, less its mnemonic mark: "E&xit" gives "Exit".
        action->setToolTip(tip.isEmpty() ? action->text().remove(QLatin1Char('&')) : tip);
        // Left unset, the icon text is derived by Qt from the menu text.
        if (!label.isEmpty()) action->setIconText(label);
        // Ctrl+S is a shortcut of the window (it saves also while Save is
        // disabled); the others belong to their actions.
        if (spec.id == command::New) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        if (spec.id == command::Open) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        // On a US keyboard ? and / share a key, so both forms open the box.
        if (spec.id == command::About)
            action->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Question), QKeySequence(Qt::ALT | Qt::Key_Slash)});
        // "&New\tCtrl+N" becomes "&New". Save keeps its tab part, since its action has no shortcut
        // from which a menu could show the key.
        if (spec.id == command::New || spec.id == command::Open) {
            // The shortcut is shown from the action's own shortcut.
            action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
        }
        if (const ToolbarButton* button = findToolbarButton(spec.id)) action->setIcon(toolbarIcon(button->image));
        // The id is captured by value, and the connection ends when this object is destroyed.
        connect(action, &QAction::triggered, this, [this, id = spec.id] { emit triggered(id); });
        actions_[spec.id] = action;
    }
}

// Null for an id outside the table, which includes the 0 of a layout, so code walking a layout
// must handle separators first.
QAction* CommandActions::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}


}  // namespace lootforge::ui
