/*
 * Combines the summaries of parts of a run into the summary of the whole: parts in sequence,
 * alternatives by chance, and one part repeated a fixed or drawn number of times. The id lists
 * must arrive sorted with each id once, since merging walks two lists in step and marking a table
 * searches by halves; the functions here hand their results on in the same order. Means add and
 * scale linearly, while chances of at least one go through eitherOf or anyOfUniformRepeats.
 */
#include "analysis/OddsOutcome.h"

#include <algorithm>
#include <cmath>

namespace lootforge {

namespace {

// Probability of at least one in two independent runs.
double eitherOf(double a, double b) { return a + b - a * b; }

// Sum of 1 - q^j for j = 0 .. n-1, q = exp(-lambda) = 1 - p. When n * lambda
// is small the closed form n - (1 - q^n) / p cancels, so the power series
// of 1 - e^(-j lambda) summed over j is used instead (four terms leave a
// relative error near (n lambda)^4 / 120).
double sumOfMisses(double p, double lambda, double n) {
    const double x = n * lambda;
    // 1 - q^n comes from expm1, which keeps its digits when x is small. For p = 0.5 and n = 2 this
    // gives 2 - 0.75 / 0.5 = 0.5, the sum of 0 and 0.5.
    if (x > 1e-3) return n - (-std::expm1(-x)) / p;
    // s1 to s4 are the sums of j, j^2, j^3 and j^4 for j = 0 .. n-1; for n = 3 they are 3, 5, 9
    // and 17.
    const double s1 = n * (n - 1.0) / 2.0;
    const double s2 = (n - 1.0) * n * (2.0 * n - 1.0) / 6.0;
    const double s3 = s1 * s1;
    const double s4 = n * (n - 1.0) * (2.0 * n - 1.0) * (3.0 * n * n - 3.0 * n - 1.0) / 30.0;
    return lambda * s1 - lambda * lambda * s2 / 2.0 + lambda * lambda * lambda * s3 / 6.0 -
           lambda * lambda * lambda * lambda * s4 / 24.0;
}

// Both lists must be sorted by id. An id found in one list only is copied unchanged, as the other
// part adds a zero mean and a zero chance.
template <class Value, class Combine>
void mergeInto(IdList<Value>& mine, const IdList<Value>& next, Combine combine) {
    if (next.empty()) return;
    if (mine.empty()) {
        mine = next;
        return;
    }
    IdList<Value> out;
    out.reserve(mine.size() + next.size());
    auto a = mine.begin();
    auto b = next.begin();
    while (a != mine.end() || b != next.end()) {
        // The end tests come first, so neither iterator is read past its list.
        if (b == next.end() || (a != mine.end() && a->id < b->id)) {
            out.push_back(*a++);
        } else if (a == mine.end() || b->id < a->id) {
            out.push_back(*b++);
        } else {
            out.push_back({a->id, combine(a->value, b->value)});
            ++a;
            ++b;
        }
    }
    mine.swap(out);
}

// The means add up whether or not the parts are independent, but the chances need independence:
// 0.5 and 0.5 give 0.75.
CountStat bothOf(const CountStat& a, const CountStat& b) { return {a.mean + b.mean, eitherOf(a.pAny, b.pAny)}; }

// The weighted parts of every branch, added up per id in branch order.
template <class Value, class Pick, class Add>
IdList<Value> mixLists(const std::vector<std::pair<double, const OddsOutcome*>>& branches, Pick pick, Add add) {
    IdList<Value> all;
    std::size_t lists = 0;
    for (const auto& [p, part] : branches) {
        if (p <= 0.0 || pick(*part).empty()) continue;
        ++lists;
        // Adding to an empty value with weight p scales the figure by its branch's chance.
        for (const auto& [id, v] : pick(*part)) all.push_back({id, add(Value{}, p, v)});
    }
    // A single list is sorted already. With more, the stable sort keeps equal ids in branch order,
    // so their floating-point sums are added in a fixed order.
    if (lists > 1)
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    IdList<Value> out;
    out.reserve(all.size());
    for (const auto& [id, v] : all) {
        // Equal ids are now neighbours. Their figures already carry the branch weights, hence the
        // weight of 1.0.
        if (!out.empty() && out.back().id == id)
            out.back().value = add(out.back().value, 1.0, v);
        else
            out.push_back({id, v});
    }
    return out;
}

}  // namespace

// Averages 1 - (1 - p)^k over the equally likely counts k = first .. first + range - 1. With p =
// 0.5, first = 0 and range = 3 the counts 0, 1 and 2 give (0 + 0.5 + 0.75) / 3, about 0.417.
double anyOfUniformRepeats(double p, long long first, long long range) {
    if (p <= 0.0 || range <= 0) return 0.0;
    const long long last = first + range - 1;
    if (last <= 0) return 0.0;
    const long long from = std::max<long long>(first, 1);
    const long long n = last - from + 1;  // counts that run at least once
    double sum;
    // A certain hit is taken apart because log1p(-1) is minus infinity.
    if (p >= 1.0) {
        sum = static_cast<double>(n);
    } else if (p > 1e-3) {
        // Sum of 1 - q^k for k = from .. last, q = 1 - p, as a geometric series.
        const double logQ = std::log1p(-p);
        // head is q^from, the first term of the series.
        const double head = std::exp(static_cast<double>(from) * logQ);
        sum = static_cast<double>(n) - head * (-std::expm1(static_cast<double>(n) * logQ)) / p;
    } else {
        // Small p: 1 - q^(from + j) = (1 - q^from) + q^from (1 - q^j), and the
        // second sum without cancellation.
        const double lambda = -std::log1p(-p);
        const double headMiss = -std::expm1(-static_cast<double>(from) * lambda);
        sum = static_cast<double>(n) * headMiss +
              (1.0 - headMiss) * sumOfMisses(p, lambda, static_cast<double>(n));
    }
    // The divisor is the whole range, not n: draws of zero or less add nothing to the sum but are
    // still possible outcomes.
    return sum / static_cast<double>(range);
}

void OddsOutcome::append(const OddsOutcome& next) {
    mergeInto(items, next.items, bothOf);
    mergeInto(spawns, next.spawns, bothOf);
    gold.mean += next.gold.mean;
    gold.pAny = eitherOf(gold.pAny, next.gold.pAny);
    goldMin += next.goldMin;
    goldMax += next.goldMax;
    mergeInto(reached, next.reached, eitherOf);
}

// An entry already there is raised to 1.0, whatever chance it had; a new one goes in at the place
// that keeps the list sorted.
void OddsOutcome::markReached(std::uint32_t table) {
    auto at = std::lower_bound(reached.begin(), reached.end(), table,
                               [](const auto& entry, std::uint32_t id) { return entry.id < id; });
    if (at != reached.end() && at->id == table)
        at->value = 1.0;
    else
        reached.insert(at, {table, 1.0});
}

OddsOutcome mixOutcomes(const std::vector<std::pair<double, const OddsOutcome*>>& branches) {
    OddsOutcome out;
    auto addStat = [](CountStat sum, double p, const CountStat& s) {
        return CountStat{sum.mean + p * s.mean, sum.pAny + p * s.pAny};
    };
    auto addChance = [](double sum, double p, double r) { return sum + p * r; };
    out.items = mixLists<CountStat>(branches, [](const OddsOutcome& o) -> const auto& { return o.items; }, addStat);
    out.spawns = mixLists<CountStat>(branches, [](const OddsOutcome& o) -> const auto& { return o.spawns; }, addStat);
    out.reached = mixLists<double>(branches, [](const OddsOutcome& o) -> const auto& { return o.reached; }, addChance);
    // The total is compared with 1 less a small tolerance, since chances that should add up to 1
    // can fall short by rounding. One branch of chance 0.25 paying exactly 10 gold gives a mean of
    // 2.5, a minimum of 0 and a maximum of 10.
    double total = 0.0;
    bool any = false;
    for (const auto& [p, part] : branches) {
        if (p <= 0.0) continue;
        total += p;
        out.gold.mean += p * part->gold.mean;
        out.gold.pAny += p * part->gold.pAny;
        // The first branch that counts sets both bounds; taking the minimum against the initial 0
        // would hold it at 0.
        out.goldMin = any ? std::min(out.goldMin, part->goldMin) : part->goldMin;
        out.goldMax = any ? std::max(out.goldMax, part->goldMax) : part->goldMax;
        any = true;
    }
    // The rest of the probability runs nothing: no gold at all is possible.
    if (!any || total < 1.0 - 1e-12) out.goldMin = 0;
    if (!any) out.goldMax = 0;
    return out;
}

OddsOutcome repeatOutcome(const OddsOutcome& part, long long times) {
    // A range of 1 leaves a single possible count, so the uniform formulas give the fixed case.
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
        // The runs from..last are summed as an arithmetic series. With first = -1 and range = 4
        // the draws -1, 0, 1, 2 give 3 * (0 + 2) / 2 / 4 = 0.75 runs.
        meanRuns = n * (static_cast<double>(from) + static_cast<double>(last)) / 2.0 / static_cast<double>(range);
    }
    const long long fewest = std::max<long long>(first, 0);
    const long long most = std::max<long long>(last, 0);
    // When no draw runs the part, the lists stay empty instead of holding zero entries.
    if (most == 0) return out;
    auto scale = [&](const CountStat& s) {
        return CountStat{s.mean * meanRuns, anyOfUniformRepeats(s.pAny, first, range)};
    };
    out.items.reserve(part.items.size());
    // Copying in order keeps the ids sorted, so no sort is needed here or for the lists below.
    for (const auto& [id, s] : part.items) out.items.push_back({id, scale(s)});
    out.spawns.reserve(part.spawns.size());
    for (const auto& [id, s] : part.spawns) out.spawns.push_back({id, scale(s)});
    out.gold = scale(part.gold);
    out.goldMin = part.goldMin * static_cast<double>(fewest);
    out.goldMax = part.goldMax * static_cast<double>(most);
    out.reached.reserve(part.reached.size());
    for (const auto& [table, p] : part.reached) out.reached.push_back({table, anyOfUniformRepeats(p, first, range)});
    return out;
}

}  // namespace lootforge
