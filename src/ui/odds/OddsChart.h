#pragma once
// The Drop Odds panel's bar chart: the likeliest outcomes of one call
// (items, gold, spawns) as horizontal bars of their probability of any, the
// likeliest at the top. Only the first few are drawn, so that a table with
// thousands of outcomes draws as fast as a small one.

#include <QChartView>

namespace lootforge {
struct DropOdds;
}

namespace lootforge::ui {

class OddsChart : public QChartView {
    Q_OBJECT
public:
    static constexpr int kMaxBars = 15;

    explicit OddsChart(QWidget* parent = nullptr);

    void setOdds(const DropOdds& odds);
    void clear();

    // The bar labels from the top down, and their values (for tests).
    QStringList labels() const;
    QList<double> values() const;
};

}  // namespace lootforge::ui
