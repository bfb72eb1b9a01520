#include "analysis/GoldRoll.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lootforge {

namespace {

// Largest number of (die, total) steps the exact distribution may take.
constexpr long long kExactWork = 20'000'000;

double goldFor(long long total, float multiplier) {
    // IntToFloat, a single-precision product, FloatToInt (towards zero).
    // Kept floating: a product beyond every integer type stays what it is.
    const float product = static_cast<float>(total) * multiplier;
    const double gold = std::trunc(static_cast<double>(product));
    return gold >= 1.0 ? gold : 1.0;  // also a product that is not a number
}

// The die sizes MyCreateGold rolls with one of the game's dice functions.
bool hasDiceFunction(int die) {
    switch (die) {
    case 2: case 3: case 4: case 6: case 8: case 10: case 12: case 20: case 100: return true;
    default: return false;
    }
}

}  // namespace

float scriptMultiplier(float multiplier) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(multiplier));
    return std::strtof(text, nullptr);
}

GoldRoll rollGold(int count, int die, float multiplier) {
    const float m = scriptMultiplier(multiplier);
    GoldRoll out;
    // The game's dice functions (d2 to d100) treat fewer than one die as
    // one; the die-by-die loop for other sizes rolls nothing, a total of 0.
    if (count <= 0) {
        if (!hasDiceFunction(die)) {
            out.mean = 1.0;
            out.min = out.max = 1.0;
            return out;
        }
        count = 1;
    }
    // A die below 1 side (Random of 0 is 0) adds 1 per die, as a one-sided die does.
    const long long sides = std::max(die, 1);
    const long long lowest = count;
    const long long highest = static_cast<long long>(count) * sides;
    // The product is monotone in the total, so the extremes come from the extremes.
    out.min = std::min(goldFor(lowest, m), goldFor(highest, m));
    out.max = std::max(goldFor(lowest, m), goldFor(highest, m));
    if (sides == 1) {
        out.mean = goldFor(lowest, m);
        return out;
    }
    const long long span = highest - lowest + 1;
    if (static_cast<double>(count) * static_cast<double>(span) > static_cast<double>(kExactWork)) {
        const double meanTotal = static_cast<double>(count) * static_cast<double>(sides + 1) / 2.0;
        if (m == 1.0f) {
            out.mean = meanTotal;  // the product is the total itself
        } else {
            out.mean = std::max(1.0, meanTotal * static_cast<double>(m) - 0.5);
            out.exact = false;
        }
        return out;
    }
    // Distribution of the total, one die at a time, with a sliding window
    // over the previous distribution (offset: totals start at the dice so far).
    std::vector<double> dist{1.0};
    const double each = 1.0 / static_cast<double>(sides);
    for (int d = 0; d < count; ++d) {
        std::vector<double> next(dist.size() + static_cast<std::size_t>(sides) - 1, 0.0);
        double window = 0.0;
        for (std::size_t t = 0; t < next.size(); ++t) {
            if (t < dist.size()) window += dist[t];
            if (t >= static_cast<std::size_t>(sides)) window -= dist[t - static_cast<std::size_t>(sides)];
            next[t] = window * each;
        }
        dist.swap(next);
    }
    double mean = 0.0;
    for (std::size_t i = 0; i < dist.size(); ++i)
        mean += dist[i] * goldFor(lowest + static_cast<long long>(i), m);
    out.mean = mean;
    return out;
}

}  // namespace lootforge
