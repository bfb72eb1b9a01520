#pragma once
// The page of a "Drop Gold" entry: number of dice, die and multiplier.

#include "ui/entry/EntryPage.h"

class QLineEdit;

namespace lootforge {
class GoldEntry;
}

namespace lootforge::ui {

class NumberEdit;

class GoldPage : public EntryPage {
    Q_OBJECT
public:
    explicit GoldPage(GoldEntry& entry, QWidget* parent = nullptr);

    TableEntry& entry() const override;
    bool validateAndApply() override;
    QList<QWidget*> fields() const override;

private:
    GoldEntry& entry_;
    NumberEdit* diceCount_;
    NumberEdit* die_;
    QLineEdit* multiplier_;
};

}  // namespace lootforge::ui
