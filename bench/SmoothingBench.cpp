// Smoothing values: how still a still noisy disc stays and how closely a fast
// one is followed with the default settings, and what smoothing costs per
// object.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchLines.h"
#include "smoothing/SmoothingStage.h"
#include "support/SmoothingRig.h"

namespace orvex {
namespace {

using bench::AddResultLine;
using test::SmoothingRig;

// Smoothing switched on; the benchmarks compare it with a default-constructed SmoothingSettings,
// which serves as the raw baseline.
SmoothingSettings DefaultsOn() {
    SmoothingSettings settings;
    settings.smoothing = true;
    return settings;
}

void SmoothingStillNoisy(benchmark::State& state) {
    constexpr int frames = 600;  // 20 s at 30 frames per second
    for (auto _ : state) {
        const std::vector<int> values = test::StillNoisyDiscValues(DefaultsOn(), frames);
        // Changes per second of camera time: 600 frames at 30 per second are 20 s, so 60 value
        // changes give 3 per second.
        const double perSecond = test::Changes(values) / (frames / 30.0);
        state.counters["changes_per_s"] = perSecond;
        // The unsmoothed rate goes only into a counter for comparison; only the smoothed rate
        // becomes a result line.
        state.counters["changes_per_s_raw"] =
            test::Changes(test::StillNoisyDiscValues(SmoothingSettings{}, frames)) /
            (frames / 30.0);
        AddResultLine("smoothing_value_changes_per_s_still_noisy", perSecond);
    }
}
BENCHMARK(SmoothingStillNoisy)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

void SmoothingLag(benchmark::State& state) {
    for (auto _ : state) {
        // Lag between the same moving disc read without and with smoothing, so it counts only the
        // delay that smoothing adds.
        const double lag =
            test::LagFrames(test::MovingDiscValues(SmoothingSettings{}),
                            test::MovingDiscValues(DefaultsOn()), test::movingDiscStepsPerFrame);
        state.counters["lag_frames"] = lag;
        AddResultLine("smoothing_lag_frames_200px_per_s", lag);
    }
}
BENCHMARK(SmoothingLag)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

// The stage alone on four objects, one per quadrant, with wandering values:
// the median over rounds of the time per object.
void SmoothingCost(benchmark::State& state) {
    constexpr int objects = 4;
    constexpr int framesPerRound = 20000;
    constexpr int rounds = 7;
    FrameSettings frameSettings;
    frameSettings.regionCount = 4;
    frameSettings.objectCount = objects;
    const SmoothingSettings settings = DefaultsOn();
    for (auto _ : state) {
        SmoothingStage stage;
        stage.Reset(30.0);
        std::vector<double> nsPerObject;
        std::vector<TrackedObject> results;
        std::vector<ObjectMeasure> measures(objects);
        for (int round = 0; round < rounds; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < framesPerRound; ++frame) {
                // Fresh results every frame, so each frame starts from the same four objects
                // whatever Apply left in them.
                results.assign({{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}});
                for (int i = 0; i < objects; ++i) {
                    // Wobble steps through 0, 0.25, 0.5, 0.75 and 1.0; frame 1 with object 0 gives
                    // 7 % 5 = 2, so 0.5.
                    const double wobble = (frame * 7 + i * 13) % 5 * 0.25;
                    // i % 2 picks the column (80 or 240) and i / 2 the row (60 or 180), which puts
                    // one object in each quadrant of 320 by 240.
                    measures[static_cast<std::size_t>(i)] = {80.0 + 160 * (i % 2) + wobble,
                                                             60.0 + 120 * (i / 2) - wobble,
                                                             12.0 + wobble, false};
                }
                // The time runs on across rounds, so the stage sees one unbroken 30 frames per
                // second timeline: round 1, frame 0 is 20000 / 30, about 666.7 s.
                stage.Apply(results, measures, (round * framesPerRound + frame) / 30.0, settings,
                            frameSettings, 320, 240);
                benchmark::DoNotOptimize(results.data());
            }
            const double ns =
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                    .count();
            // Time per object per frame: the round's nanoseconds divided by its 80000 object
            // updates.
            nsPerObject.push_back(ns / (framesPerRound * objects));
        }
        // With 7 rounds the median is the fourth smallest, index 3, which holds steady when a few
        // rounds are slowed by other load.
        std::nth_element(nsPerObject.begin(), nsPerObject.begin() + rounds / 2, nsPerObject.end());
        const double median = nsPerObject[rounds / 2];
        state.counters["ns_per_object"] = median;
        AddResultLine("smoothing_cost_ns_per_object", median);
    }
}
BENCHMARK(SmoothingCost)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvex
