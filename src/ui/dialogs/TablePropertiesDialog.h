#pragma once
// TablePropertiesDialog: names a Treasure, Encounter or Placeable table,
// picks its decision mode, makes it global and numbers a global table.
// Nothing changes until every field has passed its check on OK; the name
// and the global flag then go through the document, which carries the
// references along and keeps the tree in step.

#include <QDialog>

#include <string>
#include <vector>

#include "model/Enums.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace lootforge {
class Table;
class TableDocument;
}  // namespace lootforge

namespace lootforge::ui {

class NumberEdit;

class TablePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // `isNew`: the table is not in the document yet (the caller adds it on
    // OK); its name field starts empty.
    TablePropertiesDialog(TableDocument& doc, Table& table, bool isNew, QWidget* parent = nullptr);

    // Runs the dialog modally; true on OK, after the fields were applied to
    // the table. The caller marks the document modified and, for a new
    // table, adds it to the document.
    static bool edit(QWidget* parent, TableDocument& doc, Table& table, bool isNew);

    // The decision modes a table of this type offers, in list order.
    static std::vector<DecisionMode> modesFor(TableType type);

    void accept() override;

private:
    // What the fields say, read once per OK.
    struct Choice {
        DecisionMode mode;
        int number;  // -1 while the number field is disabled
        std::string name;
        bool global;
    };
    struct Failure {
        int messageId = 0;  // 0: every check passed
        QWidget* field = nullptr;
        bool mainWindowOwns = false;  // else the dialog owns the message
    };

    Choice choice() const;
    // The checks in their fixed order; the first that fails.
    Failure firstFailure(const Choice& c) const;
    bool apply(const Choice& c);
    void updateNumberEnabling();

    TableDocument& doc_;
    Table& table_;
    QLineEdit* nameEdit_;
    QComboBox* modeCombo_;
    QCheckBox* globalCheck_;
    QLabel* numberLabel_;
    NumberEdit* numberEdit_;
};

}  // namespace lootforge::ui
