#pragma once
// Small timing helpers shared by the benchmarks.

#include <chrono>
#include <functional>
#include <string>

namespace lootforge::bench {

// Runs `work` `repeats` times and returns the best wall-clock time in seconds.
double bestOf(int repeats, const std::function<void()>& work);

// Prints one result line: name, seconds, and the ratio against a baseline.
void report(const std::string& name, double seconds, double baselineSeconds);

}  // namespace lootforge::bench
