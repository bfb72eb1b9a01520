#pragma once
// The main window's toolbar: the buttons of a layout (command ids, 0 for a
// separator) with the text and icon options, and the "Customize..." command
// on its context menu.

#include <QToolBar>

#include <vector>

#include "model/ToolbarLayout.h"

namespace lootforge::ui {

class CommandActions;

class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    MainToolBar(const CommandActions& actions, QWidget* parent = nullptr);

    // Puts the buttons of `layout` on the toolbar; ids without a command of
    // the toolbar are left out. A layout left with no button (none, or
    // separators only) gives the default buttons.
    void setButtonLayout(const std::vector<int>& layout);
    const std::vector<int>& buttonLayout() const { return layout_; }

    // Options outside their range act as 0, as the customisation panel shows them.
    void setOptions(const ToolbarOptions& options);
    const ToolbarOptions& options() const { return options_; }

private:
    void applyOptions();

    const CommandActions& actions_;
    std::vector<int> layout_;
    ToolbarOptions options_;
};

}  // namespace lootforge::ui
