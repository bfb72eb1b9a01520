#pragma once
// A blueprint name field with its "..." button, which asks the blueprint
// browser for a resref and puts the answer into the field. When the browser
// knows the blueprints the document is checked against, a line under the
// field tells, as the user types, whether the name exists, and a button
// offers the nearest existing names when it does not.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "ui/browse/BlueprintBrowser.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lootforge {
class BlueprintIndex;
}

namespace lootforge::ui {

class BlueprintField : public QWidget {
    Q_OBJECT
public:
    BlueprintField(BrowseKind kind, BlueprintBrowser& browser, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QPushButton* browseButton() const { return button_; }
    QLabel* statusLabel() const { return status_; }
    QToolButton* suggestButton() const { return suggest_; }
    // Makes `label` the field's caption: its mnemonic goes to the text
    // field, and a screen reader reads the text field by its text.
    void setLabel(QLabel& label);

    void setName(const std::string& name);
    std::string name() const;

private:
    void browse();
    // Tells whether the typed name exists, and offers the nearest names.
    void updateStatus();

    BrowseKind kind_;
    BlueprintBrowser& browser_;
    QLineEdit* edit_;
    QPushButton* button_;
    std::shared_ptr<const BlueprintIndex> known_;  // null: nothing to tell
    QWidget* statusRow_;
    QLabel* statusIcon_;
    QLabel* status_;
    QToolButton* suggest_;
};

}  // namespace lootforge::ui
