/*
 * Turns computed odds into a ranked list of label and value pairs and draws them as one bar set on
 * a category axis and a probability axis. Picking the bars needs no chart, while showing them
 * rebuilds series and axes from scratch each time. The chart holds its bars from the bottom up, so
 * the order is reversed on the way in and again when labels and values are read back.
 */
#include "ui/odds/OddsChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QCursor>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <vector>

#include "analysis/DropOdds.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

// The cast is unchecked and relies on setBars adding a single series of this type after clear has
// emptied the chart.
QHorizontalBarSeries* seriesOf(const QChart* chart) {
    const auto series = chart->series();
    return series.isEmpty() ? nullptr : static_cast<QHorizontalBarSeries*>(series.first());
}

}  // namespace

OddsChart::OddsChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("oddsChart"));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    chart()->setMargins(QMargins(2, 2, 2, 2));
    chart()->setBackgroundRoundness(0);
    chart()->setAnimationOptions(QChart::NoAnimation);
    setMinimumHeight(160);
}

void OddsChart::clear() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        // removeAxis hands ownership back to the caller, so without the delete each setBars would
        // leave two axes behind.
        c->removeAxis(axis);
        delete axis;
    }
}

OddsChart::Bars OddsChart::barsOf(const DropOdds& odds) {
    Bars bars;
    bars.reserve(odds.items.size() + odds.spawns.size() + 1);
    for (const auto* list : {&odds.items, &odds.spawns})
        for (const BlueprintOdds& o : *list)
            if (o.pAny > 0) bars.push_back({fromAnsi(o.blueprint), o.pAny});
    // Gold goes in last, so the stable sort puts it behind an item or spawn of equal probability.
    if (odds.gold.pAny > 0) bars.push_back({tr("Gold"), odds.gold.pAny});
    // The likeliest first; equal ones keep the list's name order.
    std::stable_sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.value > b.value; });
    // The minimum keeps resize from padding a short list with blank bars: 4 stay 4, 40 become 15.
    bars.resize(std::min<std::size_t>(bars.size(), kMaxBars));
    return bars;
}

void OddsChart::setBars(const Bars& bars) {
    clear();
    if (bars.empty()) return;
    // A horizontal bar chart draws its first category at the bottom.
    auto* set = new QBarSet(tr("Probability of any"));
    QStringList categories;
    for (auto b = bars.rbegin(); b != bars.rend(); ++b) {
        // The category axis keeps one of equal names: an item and a spawn of
        // the same blueprint get told apart.
        QString label = b->label;
        // Three bars named "x" become "x", "x (2)" and "x (3)"; the loop starts with the least
        // likely, which keeps the plain name.
        for (int n = 2; categories.contains(label); ++n) label = QStringLiteral("%1 (%2)").arg(b->label).arg(n);
        *set << b->value;
        categories << label;
    }
    set->setColor(palette().color(QPalette::Highlight));
    set->setBorderColor(palette().color(QPalette::Highlight).darker(120));
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    // The figure of a bar shows on hover; the table below has them all.
    connect(series, &QAbstractBarSeries::hovered, this, [this, categories](bool on, int index, QBarSet* bars) {
        // The handler owns a copy of the categories, and a bar's index finds its label because
        // each value was added together with one label.
        if (on && index >= 0 && index < categories.size())
            QToolTip::showText(QCursor::pos(), QStringLiteral("%1: %2").arg(categories[index]).arg(bars->at(index)), this);
        else
            QToolTip::hideText();
    });
    // The series must be in the chart before attachAxis can tie an axis to it.
    chart()->addSeries(series);

    auto* names = new QBarCategoryAxis;
    names->append(categories);
    names->setTruncateLabels(false);
    chart()->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* probability = new QValueAxis;
    // A fixed range keeps bar lengths comparable from table to table; five ticks fall on 0.00,
    // 0.25, 0.50, 0.75 and 1.00.
    probability->setRange(0.0, 1.0);
    probability->setTickCount(5);
    probability->setLabelFormat(QStringLiteral("%.2f"));
    chart()->addAxis(probability, Qt::AlignBottom);
    series->attachAxis(probability);
}

QStringList OddsChart::labels() const {
    QStringList out;
    for (QAbstractAxis* axis : chart()->axes(Qt::Vertical))
        if (auto* names = qobject_cast<QBarCategoryAxis*>(axis)) out = names->categories();
    std::reverse(out.begin(), out.end());
    return out;
}

QList<double> OddsChart::values() const {
    QList<double> out;
    // An empty chart has no series and gives an empty list.
    if (const QHorizontalBarSeries* series = seriesOf(chart()))
        for (const QBarSet* set : series->barSets())
            for (int i = set->count(); i-- > 0;) out << set->at(i);
    return out;
}

}  // namespace lootforge::ui
