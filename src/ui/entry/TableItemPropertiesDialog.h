#pragma once
// The "Table Item Properties" dialog: creates or edits an entry of a
// treasure, encounter or placeable table. The upper half chooses the action
// (the entry's kind) and the decision key; the lower half is the page of the
// chosen kind.

#include <QDialog>

#include <map>
#include <memory>

#include "model/Enums.h"
#include "ui/entry/DecisionKeyRow.h"

class QComboBox;
class QDialogButtonBox;
class QStackedWidget;

namespace lootforge {
class Table;
class TableDocument;
class TableEntry;
}  // namespace lootforge

namespace lootforge::ui {

class BlueprintBrowser;
class EntryPage;

class TableItemPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // Edits `entry` of `table`, or with no entry makes a new one for it.
    TableItemPropertiesDialog(TableDocument& doc, Table& table, TableEntry* entry, BlueprintBrowser& browser,
                              QWidget* parent = nullptr);
    ~TableItemPropertiesDialog() override;

    // Runs the dialog on an existing entry; true on OK, when the entry has
    // been changed. The caller marks the document modified.
    static bool edit(QWidget* parent, TableDocument& doc, Table& table, TableEntry& entry,
                     BlueprintBrowser& browser);
    // Runs the dialog for a new entry of `table`: on OK the entry, owned by
    // the table but not yet in its entries (the caller inserts it and marks
    // the document modified); nothing on Cancel.
    static std::unique_ptr<TableEntry> create(QWidget* parent, TableDocument& doc, Table& table,
                                              BlueprintBrowser& browser);

    NodeKind currentAction() const { return action_; }
    // The page shown below the decision key; none for "nothing".
    EntryPage* currentPage() const;
    // After OK on a new entry: the new entry, handed over once.
    std::unique_ptr<TableEntry> takeResult();

    void accept() override;

private:
    void showAction(NodeKind kind);
    EntryPage* makePage(NodeKind kind);
    // The entry a page of `kind` edits: the edited entry, or a new one of
    // that kind kept until the dialog ends.
    TableEntry& entryFor(NodeKind kind);
    void updateTabOrder();
    void alignLabelColumns();

    TableDocument& doc_;
    Table& table_;
    TableEntry* edited_;
    BlueprintBrowser& browser_;

    QComboBox* actions_;
    DecisionKeyRow key_;
    QStackedWidget* pageStack_;
    QDialogButtonBox* buttons_;

    NodeKind action_ = NodeKind::None;
    std::map<NodeKind, EntryPage*> pages_;  // created on first display
    // New entries made for pages; all but the result go with the dialog.
    std::map<NodeKind, std::unique_ptr<TableEntry>> newEntries_;
    std::unique_ptr<TableEntry> result_;
};

}  // namespace lootforge::ui
