#pragma once
// The Drop Odds panel's bar chart: the likeliest outcomes of one call
// (items, gold, spawns) as horizontal bars of their probability of any, the
// likeliest at the top. Only the first few are drawn, so that a table with
// thousands of outcomes draws as fast as a small one.

#include <QChartView>

#include <vector>

namespace lootforge {
struct DropOdds;
}

namespace lootforge::ui {

class OddsChart : public QChartView {
    Q_OBJECT
public:
    static constexpr int kMaxBars = 15;

    struct Bar {
        QString label;
        double value;
    };
    using Bars = std::vector<Bar>;

    explicit OddsChart(QWidget* parent = nullptr);

    // The bars of the odds, the likeliest first, at most kMaxBars; touches
    // no widget, so a worker thread picks them out of thousands of outcomes.
    static Bars barsOf(const DropOdds& odds);
    void setBars(const Bars& bars);
    void setOdds(const DropOdds& odds) { setBars(barsOf(odds)); }
    void clear();

    // The bar labels from the top down, and their values (for tests).
    QStringList labels() const;
    QList<double> values() const;
};

}  // namespace lootforge::ui
