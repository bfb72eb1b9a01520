#pragma once
// The decision key row of the table item properties dialog: its label and
// either a number field or a list, as the owning table's decision mode asks.

#include "model/Enums.h"

class QComboBox;
class QLabel;
class QWidget;

namespace lootforge::ui {

class NumberEdit;

class DecisionKeyRow {
public:
    // Builds the label and the control for `mode` as children of `parent`,
    // showing `value`. A mode outside 1 to 9 has no row (label() and
    // field() are null) and reads as 0.
    DecisionKeyRow(DecisionMode mode, int value, QWidget* parent);

    // The key a new entry starts with: 1 for the number modes and unknown
    // modes, 0 ("Any", "Generic") for the list modes.
    static int startValue(DecisionMode mode);

    QLabel* label() const { return label_; }
    QWidget* field() const;

    // 0 when the key is acceptable, else the id of the message to show.
    int check() const;
    // The key as it will be stored: the number typed, or the list position.
    int value() const;

private:
    DecisionMode mode_;
    QLabel* label_ = nullptr;
    NumberEdit* edit_ = nullptr;
    QComboBox* list_ = nullptr;
};

}  // namespace lootforge::ui
