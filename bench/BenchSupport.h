#pragma once
// Small timing helpers shared by the benchmarks.

#include <chrono>
#include <functional>
#include <string>

namespace lootforge {
class TableDocument;
}

namespace lootforge::bench {

// Runs `work` once and returns its wall-clock time in seconds.
double timeOf(const std::function<void()>& work);

// Runs `work` `repeats` times and returns the best wall-clock time in seconds.
double bestOf(int repeats, const std::function<void()>& work);

// Times `work` on a fresh document each time, `repeats` times, and returns
// the best time. The documents are destroyed after the timing, so that only
// the work itself is measured.
double bestOnFreshDocuments(int repeats, const std::function<void(TableDocument&)>& work);

// Prints one result line: name, seconds, and the ratio against a baseline.
void report(const std::string& name, double seconds, double baselineSeconds);

}  // namespace lootforge::bench
