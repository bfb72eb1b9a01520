#include "analysis/OddsOutcome.h"

#include <algorithm>
#include <cmath>

namespace lootforge {

namespace {

// Probability of at least one in two independent runs.
double eitherOf(double a, double b) { return a + b - a * b; }

// Average over times = first .. first + range - 1 of anyOfRepeats(p, times).
double anyOfUniformRepeats(double p, long long first, long long range) {
    if (p <= 0.0 || range <= 0) return 0.0;
    const long long last = first + range - 1;
    if (last <= 0) return 0.0;
    const long long from = std::max<long long>(first, 1);
    const long long n = last - from + 1;  // counts that run at least once
    double sum;
    if (p >= 1.0) {
        sum = static_cast<double>(n);
    } else if (p > 1e-3) {
        // Sum of 1 - q^k for k = from .. last, q = 1 - p, as a geometric series.
        const double logQ = std::log1p(-p);
        const double head = std::exp(static_cast<double>(from) * logQ);
        sum = static_cast<double>(n) - head * (-std::expm1(static_cast<double>(n) * logQ)) / p;
    } else {
        // Small p: the closed form would cancel; add the terms instead.
        sum = 0.0;
        const double logQ = std::log1p(-p);
        for (long long k = from; k <= last; ++k) sum += -std::expm1(static_cast<double>(k) * logQ);
    }
    return sum / static_cast<double>(range);
}


}  // namespace

void OddsOutcome::append(const OddsOutcome& next) {
    for (const auto& [name, s] : next.items) {
        CountStat& mine = items[name];
        mine.mean += s.mean;
        mine.pAny = eitherOf(mine.pAny, s.pAny);
    }
    for (const auto& [name, s] : next.spawns) {
        CountStat& mine = spawns[name];
        mine.mean += s.mean;
        mine.pAny = eitherOf(mine.pAny, s.pAny);
    }
    gold.mean += next.gold.mean;
    gold.pAny = eitherOf(gold.pAny, next.gold.pAny);
    goldMin += next.goldMin;
    goldMax += next.goldMax;
    for (const auto& [table, p] : next.reached) {
        double& mine = reached[table];
        mine = eitherOf(mine, p);
    }
}

OddsOutcome mixOutcomes(const std::vector<std::pair<double, const OddsOutcome*>>& branches) {
    OddsOutcome out;
    double total = 0.0;
    bool any = false;
    for (const auto& [p, part] : branches) {
        if (p <= 0.0) continue;
        total += p;
        for (const auto& [name, s] : part->items) {
            out.items[name].mean += p * s.mean;
            out.items[name].pAny += p * s.pAny;
        }
        for (const auto& [name, s] : part->spawns) {
            out.spawns[name].mean += p * s.mean;
            out.spawns[name].pAny += p * s.pAny;
        }
        out.gold.mean += p * part->gold.mean;
        out.gold.pAny += p * part->gold.pAny;
        out.goldMin = any ? std::min(out.goldMin, part->goldMin) : part->goldMin;
        out.goldMax = any ? std::max(out.goldMax, part->goldMax) : part->goldMax;
        any = true;
        for (const auto& [table, r] : part->reached) out.reached[table] += p * r;
    }
    // The rest of the probability runs nothing: no gold at all is possible.
    if (!any || total < 1.0 - 1e-12) out.goldMin = 0;
    if (!any) out.goldMax = 0;
    return out;
}

OddsOutcome repeatOutcome(const OddsOutcome& part, long long times) {
    return repeatUniform(part, times, 1);
}

OddsOutcome repeatUniform(const OddsOutcome& part, long long first, long long range) {
    OddsOutcome out;
    // Expected number of runs; a negative draw runs nothing.
    double meanRuns = 0.0;
    const long long last = first + range - 1;
    if (last > 0) {
        const long long from = std::max<long long>(first, 0);
        const double n = static_cast<double>(last - from + 1);
        meanRuns = n * (static_cast<double>(from) + static_cast<double>(last)) / 2.0 / static_cast<double>(range);
    }
    const long long fewest = std::max<long long>(first, 0);
    const long long most = std::max<long long>(last, 0);
    if (most == 0) return out;
    auto scale = [&](const CountStat& s) {
        return CountStat{s.mean * meanRuns, anyOfUniformRepeats(s.pAny, first, range)};
    };
    for (const auto& [name, s] : part.items) out.items[name] = scale(s);
    for (const auto& [name, s] : part.spawns) out.spawns[name] = scale(s);
    out.gold = scale(part.gold);
    out.goldMin = part.goldMin * fewest;
    out.goldMax = part.goldMax * most;
    for (const auto& [table, p] : part.reached) out.reached[table] = anyOfUniformRepeats(p, first, range);
    return out;
}

}  // namespace lootforge
