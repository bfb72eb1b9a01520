#pragma once
// The "Drop Odds" dock: the exact odds of one call of the selected table
// (or of a selected reference's target) for the character described at its
// top, as a bar chart of the likeliest outcomes over a sortable table of
// every figure. Copy as CSV puts the text lootforge-cli odds --format csv
// prints for the same table and character on the clipboard.
//
// The panel recomputes once per turn of the event loop after the selection,
// a character field or the document changed, and not at all while hidden.
// The computation runs on a worker thread over copies of the document's
// tables and a copy of the character, never touching the document itself.
// The copies (DocumentCopies, kept by the tree's model) are taken on the
// window's thread: after an edit, only of the tables it changed; a first
// copy of a large document, a slice per turn of the event loop. While it runs the last figures stay, greyed after a
// moment, with a busy bar; a result that a newer request has superseded is
// dropped, and closing the panel cancels the computation without waiting
// for it.

#include <QDockWidget>

#include <atomic>
#include <memory>
#include <string>

class QItemSelectionModel;
class QLabel;
class QProgressBar;
class QSortFilterProxyModel;
class QStackedWidget;
class QTableView;
class QTimer;

namespace lootforge {
class BlueprintIndex;
class Table;
class TableDocument;
struct DropOdds;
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
    ~DropOddsPanel() override;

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
    // The blueprints the outcomes are checked against; null: none.
    void setKnownBlueprints(std::shared_ptr<const BlueprintIndex> index);

    // Starts the computation at once instead of on the next turn of the
    // event loop; the figures follow when it is done.
    void refresh();
    // True while a computation runs whose figures are still to be shown.
    bool busy() const { return running_; }
    // True while the shown figures are greyed as out of date.
    bool greyed() const;

    // Wide enough for a blueprint name and two figures side by side.
    QSize sizeHint() const override;

signals:
    // The figures or the message of the latest request are shown.
    void oddsShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshSoon();
    const Table* selectedTable() const;
    void showMessage(const QString& text);
    struct PreparedOdds;
    void showOdds(PreparedOdds& prepared);
    void fitColumns();
    void cancelRunning();
    void setBusy(bool busy);

    const TableDocument& doc_;
    TableTreeModel& tree_;
    QItemSelectionModel& selection_;
    CharacterFields* fields_;
    QStackedWidget* pages_;
    QLabel* message_;
    QLabel* heading_;
    QProgressBar* busyBar_;
    QWidget* figures_;
    QTimer* greyTimer_;
    OddsChart* chart_;
    OddsTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    std::string csv_;
    bool waiting_ = false;  // for the document's copies
    std::shared_ptr<std::atomic<bool>> cancel_;  // of the running computation
    quint64 request_ = 0;                         // the latest request; older results are dropped
    bool running_ = false;
    bool pending_ = false;
    bool stale_ = true;  // changed while hidden
};

}  // namespace lootforge::ui
