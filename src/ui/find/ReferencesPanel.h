#pragma once
// The References dock: every table reference to one table, a row each with
// the referring table and the entry's label. A row names its reference by
// the referring table's name and type and the entry's position, and the rows
// are read again from the document after each change, so the panel never
// holds on to a node that may be gone.

#include <QDockWidget>

#include <string>
#include <vector>

#include "model/Enums.h"

class QLabel;
class QTreeWidget;

namespace lootforge {
class Table;
class TableDocument;
class TableRefEntry;
}  // namespace lootforge

namespace lootforge::ui {

class ReferencesPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit ReferencesPanel(const TableDocument& doc, QWidget* parent = nullptr);

    // Lists the references to `target` and shows the panel.
    void showReferences(const Table& target);
    // Reads the rows again for the same table, found by its name and type;
    // without such a table the list is empty.
    void refresh();

    QTreeWidget& list() { return *list_; }
    QString summary() const;
    // Room for about six rows: the tree above keeps most of the window.
    QSize sizeHint() const override;

signals:
    // A row was activated (double-click, Enter); the reference is in the document.
    void referenceChosen(const lootforge::TableRefEntry& reference);

private:
    struct Row {
        std::string table;
        TableType type;
        std::size_t entry;
    };
    void fill(const Table* target);
    void activateRow(int row);

    const TableDocument& doc_;
    std::string targetName_;
    TableType targetType_ = TableType::Treasure;
    bool hasTarget_ = false;  // a table was asked for
    bool shownOnce_ = false;
    std::vector<Row> rows_;
    QLabel* summary_;
    QTreeWidget* list_;
};

}  // namespace lootforge::ui
