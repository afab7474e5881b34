// Runs every benchmark of the program, then prints the figures that are no
// single timings (ratios measured in pairs, latencies, memory, CPU share) as
// "name: value" lines after the table.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

#include "BenchLines.h"
#include "image/SimdLevel.h"

namespace {

// The lines with goals first, then those for information, always in this
// order (the benchmarks run interleaved at random); any others follow in the
// order the benchmarks produced them.
const char* const leadingLines[] = {
    "pipeline_vs_bare_chain_640x480",
    "colour_filter_vs_reference_loop",
    "colour_filter_sse2_vs_reference_loop",
    "colour_filter_vs_memcpy",
    "frame_to_midi_p99_us_paced_640x480",
    "frame_to_midi_p50_us_incremental_640x480",
    "frame_to_midi_p99_us_incremental_640x480",
    "frame_to_midi_p50_us_note_640x480",
    "frame_to_midi_p99_us_note_640x480",
    "memory_growth_after_warmup_mb",
    "idle_cpu_percent",
    "frame_to_midi_p50_us_paced_640x480",
    "memory_peak_growth_after_warmup_mb",
    "pipeline_vs_bare_chain_320x240",
    "pipeline_vs_bare_chain_1280x720",
    "pipeline_vs_bare_chain_1920x1080",
    "colour_filter_avx512_vs_reference_loop",
    "pipeline_vs_memcpy_640x480",
    "kernel_level",
    "osc_send_cost_us_p99",
    "smoothing_value_changes_per_s_still_noisy",
    "smoothing_lag_frames_200px_per_s",
    "smoothing_cost_ns_per_object",
    "midi_messages_per_s_still_changes_only",
    "midi_messages_per_s_still_every_frame",
};

void PrintResultLines() {
    std::vector<std::pair<std::string, std::string>> lines = orvex::bench::ResultLines();
    std::vector<bool> printed(lines.size(), false);
    for (const char* name : leadingLines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!printed[i] && lines[i].first == name) {
                std::printf("%s: %s\n", lines[i].first.c_str(), lines[i].second.c_str());
                printed[i] = true;
            }
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!printed[i]) {
            std::printf("%s: %s\n", lines[i].first.c_str(), lines[i].second.c_str());
        }
    }
}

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    orvex::bench::AddResultText("kernel_level", orvex::SimdLevelName(orvex::ActiveSimdLevel()));
    PrintResultLines();
    return 0;
}
