#pragma once
// The page of a "Move to Table" entry: the table to run, how many times,
// and (in treasure tables) the modifier and specific flag it runs with.

#include "ui/entry/AmountFields.h"
#include "ui/entry/EntryPage.h"

class QComboBox;

namespace lootforge {
class Table;
class TableDocument;
class TableRefEntry;
}  // namespace lootforge

namespace lootforge::ui {

class TableRefPage : public EntryPage {
    Q_OBJECT
public:
    // `entry` belongs to `owner` (edited, or new and not yet in it).
    TableRefPage(TableDocument& doc, Table& owner, TableRefEntry& entry, QWidget* parent = nullptr);

    TableEntry& entry() const override;
    // The last check assigns the reference through the document, which may
    // ask to create the named table or to delete the one released; only
    // then is anything written.
    bool validateAndApply() override;
    QList<QWidget*> fields() const override;

private:
    bool isTreasure() const;
    bool isPlaceable() const;
    // Whether the named table of the owner's type can reach the owner, so
    // that running it from here would close a cycle.
    bool wouldRecurse(const std::string& name) const;

    TableDocument& doc_;
    Table& owner_;
    TableRefEntry& entry_;
    QComboBox* tableName_;
    AmountFields amount_;
    QComboBox* modifier_;
    QComboBox* specific_;
};

}  // namespace lootforge::ui
