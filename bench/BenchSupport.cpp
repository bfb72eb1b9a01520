/*
 * Times callables on the steady clock, keeps the fastest of several runs and prints it against a
 * baseline; bestOnFreshDocuments goes through bestOf, which sends each run through timeOf.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "model/TableDocument.h"

namespace lootforge::bench {

double timeOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// With no repeats the result stays at the largest double.
double bestOf(int repeats, const std::function<void()>& work) {
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeats; ++i) best = std::min(best, timeOf(work));
    return best;
}

double bestOnFreshDocuments(int repeats, const std::function<void(TableDocument&)>& work) {
    std::vector<std::unique_ptr<TableDocument>> docs;
    for (int i = 0; i < repeats; ++i) docs.push_back(std::make_unique<TableDocument>());
    std::size_t next = 0;
    // bestOf calls this exactly `repeats` times, so next stays within docs, and building the
    // documents falls outside the timing.
    return bestOf(repeats, [&] { work(*docs[next++]); });
}

void report(const std::string& name, double seconds, double baselineSeconds) {
    std::printf("%-44s %10.4f s  %6.2fx\n", name.c_str(), seconds,
                baselineSeconds > 0 ? seconds / baselineSeconds : 0.0);
}

}  // namespace lootforge::bench
