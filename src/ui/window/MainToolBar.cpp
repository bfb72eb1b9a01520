/*
 * Shows a chosen set of command buttons and applies the icon size and text options to them.
 * setButtonLayout filters the ids and rebuilds the bar from the shared actions; both it and
 * setOptions end in applyOptions. A right click offers the Customize command.
 */
#include "ui/window/MainToolBar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "ui/window/Commands.h"

namespace lootforge::ui {

MainToolBar::MainToolBar(const CommandActions& actions, QWidget* parent)
    : QToolBar(tr("Toolbar"), parent), actions_(actions) {
    setObjectName(QStringLiteral("mainToolBar"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(actions_.action(command::Customize));
        menu.exec(mapToGlobal(at));
    });
}

void MainToolBar::setButtonLayout(const std::vector<int>& layout) {
    std::vector<int> shown;
    for (int id : layout)
        if (id == kToolbarSeparator || (findToolbarButton(id) && actions_.action(id))) shown.push_back(id);
    // A layout left without a single button, say only separators or unknown ids, is replaced by
    // the default one.
    if (!hasToolbarButton(shown)) shown = defaultToolbarLayout();
    // Removes the command actions from the bar without deleting them; they belong to
    // CommandActions.
    clear();
    for (int id : shown) {
        if (id == kToolbarSeparator)
            addSeparator();
        else
            addAction(actions_.action(id));
    }
    layout_ = std::move(shown);
    // The rebuilt buttons are new widgets, so their individual styles have to be set again.
    applyOptions();
}

void MainToolBar::setOptions(const ToolbarOptions& options) {
    options_ = options;
    applyOptions();
}

void MainToolBar::applyOptions() {
    const int size = options_.iconOption() == ToolbarIcons::Large ? 24 : 16;
    setIconSize(QSize(size, size));
    const ToolbarText text = options_.textOption();
    Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly;
    if (text == ToolbarText::ShowLabels) style = Qt::ToolButtonTextUnderIcon;
    if (text == ToolbarText::SelectiveRight) style = Qt::ToolButtonTextBesideIcon;
    setToolButtonStyle(style);
    // Selective text: only buttons with a label show it, on the right.
    for (QAction* action : actions()) {
        // Separators are not QToolButtons, so the cast gives null and they are skipped.
        auto* button = qobject_cast<QToolButton*>(widgetForAction(action));
        if (!button) continue;
        const bool hasLabel = !action->iconText().isEmpty() && action->iconText() != action->text();
        button->setToolButtonStyle(text == ToolbarText::SelectiveRight && !hasLabel ? Qt::ToolButtonIconOnly : style);
    }
}

}  // namespace lootforge::ui
