#pragma once
// A blueprint name field with its "..." button, which asks the blueprint
// browser for a resref and puts the answer into the field.

#include <QWidget>

#include <string>

#include "ui/browse/BlueprintBrowser.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lootforge::ui {

class BlueprintField : public QWidget {
    Q_OBJECT
public:
    BlueprintField(BrowseKind kind, BlueprintBrowser& browser, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QPushButton* browseButton() const { return button_; }
    // Makes `label` the field's caption: its mnemonic goes to the text
    // field, and a screen reader reads the text field by its text.
    void setLabel(QLabel& label);

    void setName(const std::string& name);
    std::string name() const;

private:
    void browse();

    BrowseKind kind_;
    BlueprintBrowser& browser_;
    QLineEdit* edit_;
    QPushButton* button_;
};

}  // namespace lootforge::ui
