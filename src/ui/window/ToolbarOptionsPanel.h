#pragma once
// The options panel below the toolbar customisation lists: the text option
// and the icon option of the toolbar, each a drop-down list.

#include <QWidget>

#include "model/ToolbarLayout.h"

class QComboBox;

namespace lootforge::ui {

class ToolbarOptionsPanel : public QWidget {
    Q_OBJECT
public:
    // An option out of range shows as the first item.
    explicit ToolbarOptionsPanel(const ToolbarOptions& options, QWidget* parent = nullptr);

    // The options the lists show.
    ToolbarOptions options() const;

    // The panel's fields in tab order, for the dialog's tab chain.
    QWidget* firstField() const;
    QWidget* lastField() const;

signals:
    void optionsChanged();

private:
    QComboBox* textCombo_;
    QComboBox* iconCombo_;
};

}  // namespace lootforge::ui
