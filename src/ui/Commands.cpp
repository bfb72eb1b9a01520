#include "ui/Commands.h"

#include <QAction>
#include <QIcon>

#include <array>

#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

constexpr std::array kCommands{
    CommandSpec{command::New, "&New\tCtrl+N", "newAction", 1},
    CommandSpec{command::Open, "&Open...\tCtrl+O", "openAction", 0},
    CommandSpec{command::Save, "&Save\tCtrl+S", "saveAction", 4},
    CommandSpec{command::SaveAs, "Save &As...", "saveAsAction", -1},
    CommandSpec{command::Close, "&Close", "closeAction", -1},
    CommandSpec{command::ExportScript, "&Export Script...", "exportScriptAction", -1},
    CommandSpec{command::Exit, "E&xit", "exitAction", -1},
    CommandSpec{command::InsertNewIn, "Insert New In...", "insertNewInAction", 7},
    CommandSpec{command::InsertNewAfter, "Insert New After...", "insertNewAfterAction", 9},
    CommandSpec{command::InsertTable, "Insert Table...", "insertTableAction", 6},
    CommandSpec{command::Properties, "P&roperties...", "propertiesAction", 5},
    CommandSpec{command::TableProperties, "&Table Properties...", "tablePropertiesAction", 8},
    CommandSpec{command::MoveUp, "Move Up", "moveUpAction", 10},
    CommandSpec{command::MoveDown, "Move Down", "moveDownAction", 3},
    CommandSpec{command::Delete, "Delete", "deleteAction", 2},
    CommandSpec{command::About, "&About ...", "aboutAction", 11},
    CommandSpec{command::Customize, "Customize...", "customizeAction", -1},
};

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
        auto* action = new QAction(QString::fromLatin1(spec.menuText), this);
        action->setObjectName(QString::fromLatin1(spec.objectName));
        action->setData(spec.id);
        const QString status = commandPart(spec.id, 0);
        const QString tip = commandPart(spec.id, 1).left(79);
        const QString label = commandPart(spec.id, 2);
        action->setStatusTip(status);
        action->setToolTip(tip.isEmpty() ? action->text().remove(QLatin1Char('&')) : tip);
        if (!label.isEmpty()) action->setIconText(label);
        // Ctrl+S is a shortcut of the window (it saves also while Save is
        // disabled); the others belong to their actions.
        if (spec.id == command::New) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        if (spec.id == command::Open) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        if (spec.id == command::About)
            action->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Question), QKeySequence(Qt::ALT | Qt::Key_Slash)});
        if (spec.id == command::New || spec.id == command::Open) {
            // The shortcut is shown from the action's own shortcut.
            action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
        }
        connect(action, &QAction::triggered, this, [this, id = spec.id] { emit triggered(id); });
        actions_[spec.id] = action;
    }
}

QAction* CommandActions::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CommandActions::setIcons(const std::function<QIcon(int)>& toolbarIcon) {
    for (const CommandSpec& spec : kCommands)
        if (spec.toolbarImage >= 0) actions_[spec.id]->setIcon(toolbarIcon(spec.toolbarImage));
}

}  // namespace lootforge::ui
