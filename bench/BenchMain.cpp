// Runs every benchmark of the program, then prints ratios of medians measured
// in the same run, so that they compare like with like on this machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <opencv2/core.hpp>

#include "BenchLines.h"

namespace {

// Remembers the median CPU time (seconds per iteration) of every benchmark
// while the console shows the table as usual.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred) {
                medians[Key(run)] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    const double* Median(const std::string& name) const {
        const auto found = medians.find(name);
        return found == medians.end() ? nullptr : &found->second;
    }

private:
    static std::string Key(const Run& run) {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }

    std::map<std::string, double> medians;
};

struct Ratio {
    const char* label;
    const char* numerator;
    const char* denominator;
};

const Ratio ratios[] = {
    {"pipeline_vs_bare_chain_640x480", "FrameProcess/width:640/height:480/objects:1/filter:0",
     "BareChain/width:640/height:480/objects:1"},
    // A filter colour with no channel at 0 or 255: every colour plane is
    // masked, tested and weighted, the filter's full cost.
    {"colour_filter_vs_reference_loop", "ColourFilterWhole/width:640/height:480/planes:3",
     "ColourFilterLoop/width:640/height:480/planes:3"},
    // Pure red: one plane survives the mask, the cheapest case.
    {"colour_filter_red_vs_reference_loop", "ColourFilterWhole/width:640/height:480/planes:1",
     "ColourFilterLoop/width:640/height:480/planes:1"},
};

bool HasFlag(int argc, char** argv, std::string_view flag) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(flag)) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults for a short run that still gives medians; any of them can be
    // given on the command line instead.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string minTime = "--benchmark_min_time=0.05";
    std::string aggregatesOnly = "--benchmark_display_aggregates_only=true";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (!HasFlag(argc, argv, "--benchmark_repetitions")) arguments.push_back(repetitions.data());
    if (!HasFlag(argc, argv, "--benchmark_min_time")) arguments.push_back(minTime.data());
    if (!HasFlag(argc, argv, "--benchmark_display_aggregates_only") &&
        !HasFlag(argc, argv, "--benchmark_report_aggregates_only")) {
        arguments.push_back(aggregatesOnly.data());
    }
    if (!HasFlag(argc, argv, "--benchmark_enable_random_interleaving")) {
        arguments.push_back(interleaving.data());
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    // One thread: CPU time then measures the whole of a frame's work, and the
    // ratios do not depend on how busy the other cores are.
    cv::setNumThreads(1);

    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    for (const Ratio& ratio : ratios) {
        const double* numerator = collector.Median(ratio.numerator);
        const double* denominator = collector.Median(ratio.denominator);
        if (numerator == nullptr || denominator == nullptr || *denominator <= 0) continue;
        std::printf("%s: %.3f\n", ratio.label, *numerator / *denominator);
    }
    for (const auto& [name, value] : orvex::bench::ResultLines()) {
        std::printf("%s: %.3f\n", name.c_str(), value);
    }
    return 0;
}
