#pragma once
// The drop odds of one call as rows of a table: every item, the gold, every
// spawn and every table reached, with the probability of any and the
// expected number shown to six significant digits; their tooltips hold the
// exact figures as lootforge-cli writes them. Sort role Qt::UserRole holds
// the numbers themselves. Given the blueprints the document is checked
// against, items and spawns whose blueprint is missing carry a warning icon,
// and their tooltip tells why.

#include <QAbstractTableModel>

#include <memory>
#include <optional>
#include <vector>

#include "analysis/DropOdds.h"
#include "game/BlueprintIndex.h"

namespace lootforge::ui {

class OddsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Outcome, Kind, Probability, Expected, ColumnCount };

    struct Row {
        QString outcome;
        QString kind;
        double probability = 0.0;
        double expected = 0.0;
        bool hasExpected = true;  // tables reached have no expected number
    };
    using Rows = std::vector<Row>;

    explicit OddsTableModel(QObject* parent = nullptr);

    // The rows of the odds, texts made; touches no widget, so a worker
    // thread prepares them and the window's thread only swaps them in.
    static Rows rowsOf(const DropOdds& odds);
    // Answers the rows it replaces, for the caller to free where it likes.
    Rows setRows(Rows rows);
    void setOdds(const DropOdds& odds) { setRows(rowsOf(odds)); }
    // The blueprints items and spawns are checked against; null: none.
    void setKnownBlueprints(std::shared_ptr<const BlueprintIndex> index);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The kind the row's blueprint is missing as; nothing when it exists or
    // the row names no blueprint.
    std::optional<BlueprintKind> missingKind(const Row& row) const;

    Rows rows_;
    std::shared_ptr<const BlueprintIndex> known_;
};

}  // namespace lootforge::ui
