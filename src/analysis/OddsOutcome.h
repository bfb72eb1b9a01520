#pragma once
// What one run of some generated code creates, as exact summaries that
// combine: one part after another, one of several parts by chance, and a
// part run a fixed or uniformly drawn number of times.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lootforge {

class Table;

// How many of something a run creates: the expected number and the
// probability of at least one.
struct CountStat {
    double mean = 0.0;
    double pAny = 0.0;
};

struct OddsOutcome {
    std::map<std::string, CountStat> items;
    std::map<std::string, CountStat> spawns;
    CountStat gold;  // mean amount, probability of any
    long long goldMin = 0;
    long long goldMax = 0;
    std::map<const Table*, double> reached;  // probability each table runs

    // This, then `next`, independently.
    void append(const OddsOutcome& next);
};

// One of `branches` by its probability; what the probabilities leave over
// does nothing.
OddsOutcome mixOutcomes(const std::vector<std::pair<double, const OddsOutcome*>>& branches);

// `part` run `times` times (none when times is 0 or less).
OddsOutcome repeatOutcome(const OddsOutcome& part, long long times);

// `part` run first + Random (range) times, range >= 1.
OddsOutcome repeatUniform(const OddsOutcome& part, long long first, long long range);

}  // namespace lootforge
