#include <benchmark/benchmark.h>

#include "BenchScenes.h"
#include "tracking/ColourFilter.h"

namespace orvex::bench {
namespace {

// Filter colours by the number of colour planes they keep: pure red, orange
// and a colour with no channel at 0 or 255.
FilterColour ColourWithPlanes(int planes) {
    switch (planes) {
        case 1:
            return {255, 0, 0};
        case 2:
            return {255, 160, 0};
        default:
            return {250, 200, 120};
    }
}

void ColourFilterWhole(benchmark::State& state) {
    const cv::Size size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const FilterColour colour = ColourWithPlanes(static_cast<int>(state.range(2)));
    const cv::Mat frame = CameraScene(size, 4);
    cv::Mat filtered;
    ColourFilter filter;
    filter.Apply(frame, filtered, colour);  // its scratch pictures are allocated once per size
    for (auto _ : state) {
        filter.Apply(frame, filtered, colour);
        benchmark::DoNotOptimize(filtered.data);
    }
}
BENCHMARK(ColourFilterWhole)
    ->ArgNames({"width", "height", "planes"})
    ->ArgsProduct({{640}, {480}, {1, 2, 3}})
    ->Args({1280, 720, 1})
    ->Unit(benchmark::kMicrosecond);

void ColourFilterLoop(benchmark::State& state) {
    const cv::Size size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const FilterColour colour = ColourWithPlanes(static_cast<int>(state.range(2)));
    const cv::Mat frame = CameraScene(size, 4);
    cv::Mat filtered;
    ApplyColourFilterReference(frame, filtered, colour);
    for (auto _ : state) {
        ApplyColourFilterReference(frame, filtered, colour);
        benchmark::DoNotOptimize(filtered.data);
    }
}
BENCHMARK(ColourFilterLoop)
    ->ArgNames({"width", "height", "planes"})
    ->ArgsProduct({{640}, {480}, {1, 2, 3}})
    ->Args({1280, 720, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvex::bench
