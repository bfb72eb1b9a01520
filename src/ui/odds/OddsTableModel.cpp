/*
 * Flattens computed odds into rows with finished texts and serves them to a view by column and
 * role. Rows are built apart from the model and swapped in whole. Whether a blueprint is missing
 * is not stored in a row but looked up when the view asks, so a new index takes effect without
 * rebuilding the rows. That lookup recognises items and spawns by their translated kind text,
 * which must therefore be the same where rows are built and where they are checked.
 */
#include "ui/odds/OddsTableModel.h"

#include <QApplication>
#include <QStyle>

#include <optional>

#include "analysis/MissingBlueprints.h"
#include "analysis/OddsCsv.h"
#include "game/BlueprintIndex.h"
#include "ui/Texts.h"

namespace lootforge::ui {

OddsTableModel::OddsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

OddsTableModel::Rows OddsTableModel::rowsOf(const DropOdds& odds) {
    Rows rows;
    rows.reserve(odds.items.size() + odds.spawns.size() + odds.tables.size() + 1);
    const QString item = tr("item"), spawn = tr("spawn"), table = tr("table");
    for (const BlueprintOdds& o : odds.items) rows.push_back({fromAnsi(o.blueprint), item, o.pAny, o.mean});
    // The gold row is added even at probability 0, where the chart leaves gold out, so the result
    // always has at least one row.
    rows.push_back({tr("Gold (%1 to %2)").arg(fromAnsi(goldPieces(odds.gold.min)), fromAnsi(goldPieces(odds.gold.max))),
                    tr("gold"), odds.gold.pAny, odds.gold.mean});
    for (const BlueprintOdds& o : odds.spawns) rows.push_back({fromAnsi(o.blueprint), spawn, o.pAny, o.mean});
    // The final false leaves the Expected cell blank; the 0.0 before it is only a filler.
    for (const TableReach& t : odds.tables) rows.push_back({fromAnsi(t.name), table, t.pReached, 0.0, false});
    return rows;
}

OddsTableModel::Rows OddsTableModel::setRows(Rows rows) {
    // One reset for the whole list, whatever its length.
    beginResetModel();
    // After the swap the parameter holds the old rows, so no row is copied or freed between the
    // two reset calls.
    std::swap(rows_, rows);
    endResetModel();
    return rows;
}

void OddsTableModel::setKnownBlueprints(std::shared_ptr<const BlueprintIndex> index) {
    known_ = std::move(index);
    // Only the Outcome column depends on the index. Without rows the last row would be -1, which
    // gives no valid cell, hence the check.
    if (!rows_.empty()) emit dataChanged(this->index(0, Outcome), this->index(rowCount() - 1, Outcome));
}

std::optional<BlueprintKind> OddsTableModel::missingKind(const Row& row) const {
    if (!known_) return std::nullopt;
    // A spawn is a creature of an encounter table or a placeable of a
    // placeable table; either kind will do.
    std::vector<BlueprintKind> kinds;
    // Kinds are compared with the same tr texts rowsOf stored; gold and table rows fall through to
    // the last branch and are never looked up.
    if (row.kind == tr("item")) kinds = {BlueprintKind::Item};
    else if (row.kind == tr("spawn")) kinds = {BlueprintKind::Creature, BlueprintKind::Placeable};
    else return std::nullopt;
    const std::string name = toAnsi(row.outcome);
    for (BlueprintKind kind : kinds)
        if (known_->contains(name, kind)) return std::nullopt;
    // A spawn found as neither kind is reported as a missing creature, the first in its list.
    return kinds.front();
}

int OddsTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OddsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant OddsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const bool number = index.column() == Probability || index.column() == Expected;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Outcome: return row.outcome;
        case Kind: return row.kind;
        // Six significant digits read well ("0.333333", "10.5"); the tooltip
        // and Copy as CSV give the exact figure.
        case Probability: return QString::number(row.probability, 'g', 6);
        case Expected: return row.hasExpected ? QString::number(row.expected, 'g', 6) : QString();
        default: return {};
        }
    case Qt::ToolTipRole:
        switch (index.column()) {
        case Probability: return QString::fromStdString(oddsNumber(row.probability));
        // An empty QVariant means no tooltip for a table row.
        case Expected: return row.hasExpected ? QString::fromStdString(oddsNumber(row.expected)) : QVariant();
        case Outcome:
            // The suggestions are looked for only when the tooltip is asked for.
            if (const std::optional<BlueprintKind> kind = missingKind(row)) {
                // known_ can be dereferenced here because missingKind gives a kind only when an
                // index is set.
                if (auto problem = checkBlueprint(*known_, toAnsi(row.outcome), *kind, true))
                    return fromAnsi(describeBlueprintProblem(*problem));
            }
            return {};
        default: return {};
        }
    case Qt::DecorationRole:
        if (index.column() == Outcome && missingKind(row))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::UserRole:
        switch (index.column()) {
        // Lower case makes sorting by name ignore case.
        case Outcome: return row.outcome.toLower();
        case Kind: return row.kind;
        // Sorting needs the number itself: as display texts, "10.5" would come before "9".
        case Probability: return row.probability;
        // Rows without an expected number sort as -1, which keeps them apart from rows whose
        // expected number is a real 0.
        case Expected: return row.hasExpected ? row.expected : -1.0;
        default: return {};
        }
    case Qt::TextAlignmentRole:
        return number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers get an empty value, so rows carry no numbers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case Outcome: return tr("Outcome");
    case Kind: return tr("Kind");
    case Probability: return tr("P(any)");
    case Expected: return tr("Expected");
    default: return {};
    }
}

}  // namespace lootforge::ui
