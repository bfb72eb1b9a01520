#pragma once
// The main window's toolbar: the buttons of a layout (command ids, 0 for a
// separator) with the text and icon options, and "Customize..." on its
// context menu.

#include <QToolBar>

#include <vector>

namespace lootforge::ui {

class CommandActions;

class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    enum TextOption { NoTextLabels = 0, ShowTextLabels = 1, SelectiveTextOnRight = 2 };
    enum IconOption { SmallIcons = 0, LargeIcons = 1 };

    MainToolBar(const CommandActions& actions, QWidget* parent = nullptr);

    // Puts the buttons of `layout` on the toolbar; ids without a command of
    // the toolbar are left out.
    void setButtonLayout(const std::vector<int>& layout);
    const std::vector<int>& buttonLayout() const { return layout_; }

    // Options outside their range act as 0, as the customisation panel shows them.
    void setOptions(int textOption, int iconOption);
    int textOption() const { return text_; }
    int iconOption() const { return icon_; }

signals:
    void customizeRequested();

private:
    void applyOptions();

    const CommandActions& actions_;
    std::vector<int> layout_;
    int text_ = ShowTextLabels;
    int icon_ = LargeIcons;
};

}  // namespace lootforge::ui
