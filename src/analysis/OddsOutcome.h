#pragma once
// What one run of some generated code creates, as exact summaries that
// combine: one part after another, one of several parts by chance, and a
// part run a fixed or uniformly drawn number of times.
//
// Blueprints and tables are numbers (interned names, table positions) in
// vectors sorted by them: a deep document keeps one summary per table and
// reached tables per summary, so each must stay compact.

#include <cstdint>
#include <utility>
#include <vector>

namespace lootforge {

// How many of something a run creates: the expected number and the
// probability of at least one.
struct CountStat {
    double mean = 0.0;
    double pAny = 0.0;
};

// A figure for one blueprint or table; plain data, so lists copy as blocks.
template <class Value>
struct IdValue {
    std::uint32_t id;
    Value value;
};

template <class Value>
using IdList = std::vector<IdValue<Value>>;  // sorted by id, each id once

struct OddsOutcome {
    IdList<CountStat> items;
    IdList<CountStat> spawns;
    CountStat gold;  // mean amount, probability of any
    // Fewest and most gold pieces; floating so that repeats never overflow.
    double goldMin = 0.0;
    double goldMax = 0.0;
    IdList<double> reached;  // probability each table runs

    // This, then `next`, independently.
    void append(const OddsOutcome& next);
    // Marks table `table` as run for certain.
    void markReached(std::uint32_t table);
};

// One of `branches` by its probability; what the probabilities leave over
// does nothing.
OddsOutcome mixOutcomes(const std::vector<std::pair<double, const OddsOutcome*>>& branches);

// `part` run `times` times (none when times is 0 or less).
OddsOutcome repeatOutcome(const OddsOutcome& part, long long times);

// `part` run first + Random (range) times, range >= 1.
OddsOutcome repeatUniform(const OddsOutcome& part, long long first, long long range);

// The probability of at least one in first + Random (range) independent
// tries of chance p each: the same cost whatever the range.
double anyOfUniformRepeats(double p, long long first, long long range);

}  // namespace lootforge
