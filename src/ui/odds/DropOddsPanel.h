#pragma once
// The "Drop Odds" dock: the exact odds of one call of the selected table
// (or of a selected reference's target) for the character described at its
// top, as a bar chart of the likeliest outcomes over a sortable table of
// every figure. Copy as CSV puts the text lootforge-cli odds --format csv
// prints for the same table and character on the clipboard.
//
// The panel recomputes once per turn of the event loop after the selection,
// a character field or the document changed, and not at all while hidden.

#include <QDockWidget>

#include <string>

class QItemSelectionModel;
class QLabel;
class QSortFilterProxyModel;
class QStackedWidget;
class QTableView;

namespace lootforge {
class Table;
class TableDocument;
}  // namespace lootforge

namespace lootforge::ui {

class CharacterFields;
class OddsChart;
class OddsTableModel;
class TableTreeModel;

class DropOddsPanel : public QDockWidget {
    Q_OBJECT
public:
    DropOddsPanel(const TableDocument& doc, TableTreeModel& tree, QItemSelectionModel& selection,
                  QWidget* parent = nullptr);

    CharacterFields& characterFields() { return *fields_; }
    OddsChart& chart() { return *chart_; }
    QTableView& oddsTable() { return *table_; }
    // The text shown in place of the figures (no table selected, a circle
    // of references); empty while figures are shown.
    QString message() const;
    // The heading above the figures: the table they are for.
    QString heading() const;
    // What Copy as CSV puts on the clipboard; empty without figures.
    QString csv() const;
    void copyCsv();

    // Recomputes at once instead of on the next turn of the event loop.
    void refresh();

    // Wide enough for a blueprint name and two figures side by side.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshSoon();
    const Table* selectedTable() const;
    void showMessage(const QString& text);

    const TableDocument& doc_;
    TableTreeModel& tree_;
    QItemSelectionModel& selection_;
    CharacterFields* fields_;
    QStackedWidget* pages_;
    QLabel* message_;
    QLabel* heading_;
    OddsChart* chart_;
    OddsTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    std::string csv_;
    bool pending_ = false;
    bool stale_ = true;  // changed while hidden
};

}  // namespace lootforge::ui
