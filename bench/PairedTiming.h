#pragma once

// Ratios of two pieces of work measured in pairs: each repetition times both
// sides back to back on the same input, the side that goes first alternating,
// and the ratio is the median of the repetitions' ratios. On a shared machine
// the load changes from one moment to the next; a pair sees nearly the same
// load on both sides, two medians taken at different moments do not.

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvex::bench {

// This thread's processor time in seconds: time spent waiting for a core
// that another program holds does not count.
inline double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct PairedResult {
    double ratio = 0;         // median of first / second over the repetitions
    double firstSeconds = 0;  // median time of one call of each side
    double secondSeconds = 0;
};

// Calls each side `calls` times in a row per repetition; `calls` is chosen so
// that one side's turn lasts about `turnSeconds`.
template <typename First, typename Second>
PairedResult MeasurePair(First&& first, Second&& second, int repetitions = 41,
                         double turnSeconds = 0.004) {
    // Warm both sides up (first allocations, caches), then size the turns.
    first();
    second();
    const double start = ThreadSeconds();
    first();
    second();
    const double once = std::max(ThreadSeconds() - start, 1e-7);
    const int calls = std::max(1, static_cast<int>(turnSeconds * 2 / once));

    auto turn = [calls](auto& work) {
        const double before = ThreadSeconds();
        for (int call = 0; call < calls; ++call) work();
        return (ThreadSeconds() - before) / calls;
    };
    std::vector<double> ratios;
    std::vector<double> firstTimes;
    std::vector<double> secondTimes;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        double a = 0;
        double b = 0;
        if (repetition % 2 == 0) {
            a = turn(first);
            b = turn(second);
        } else {
            b = turn(second);
            a = turn(first);
        }
        if (b <= 0) continue;
        ratios.push_back(a / b);
        firstTimes.push_back(a);
        secondTimes.push_back(b);
    }
    return {Median(ratios), Median(firstTimes), Median(secondTimes)};
}

}  // namespace orvex::bench
