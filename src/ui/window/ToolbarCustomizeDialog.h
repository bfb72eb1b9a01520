#pragma once
// "Customize Toolbar": the buttons on offer and the toolbar's buttons side by
// side, with Add, Remove, Move Up, Move Down and Reset, and the text and icon
// options below. The dialog has no Cancel: every change stands when it closes,
// by Close, Escape or the window's close button; exec() answers Accepted and
// the caller reads layout() and options(), stores them and applies them.

#include <QDialog>

#include <vector>

#include "model/ToolbarLayout.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lootforge::ui {

class ToolbarOptionsPanel;

class ToolbarCustomizeDialog : public QDialog {
    Q_OBJECT
public:
    // `layout` holds command ids from left to right, 0 for a separator; ids
    // that are not toolbar commands are left out.
    ToolbarCustomizeDialog(const std::vector<int>& layout, const ToolbarOptions& options,
                           QWidget* parent = nullptr);

    // The toolbar's buttons as the dialog shows them, 0 for a separator.
    std::vector<int> layout() const;
    ToolbarOptions options() const;

    void reject() override;

private:
    void showLayout(const std::vector<int>& layout);
    void fillAvailable();
    void addButton();
    void removeButton();
    void moveButton(int offset);
    void resetLayout();
    void updateButtons();
    void updateIconSize();
    QListWidgetItem* makeItem(int commandId) const;

    QListWidget* availableList_;
    QListWidget* currentList_;
    QPushButton* addButton_;
    QPushButton* removeButton_;
    QPushButton* moveUpButton_;
    QPushButton* moveDownButton_;
    QPushButton* resetButton_;
    QPushButton* closeButton_;
    ToolbarOptionsPanel* optionsPanel_;
};

}  // namespace lootforge::ui
