#include <benchmark/benchmark.h>

#include "BenchLines.h"
#include "BenchScenes.h"
#include "PairedTiming.h"
#include "image/ColourFilter.h"
#include "image/SimdLevel.h"
#include "support/ColourFilterReference.h"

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
    filter.Apply(frame, filtered, colour);  // its grey plane is allocated once per size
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

// Which kernel a paired filter run uses.
enum class PairedKernel { Best, Sse2, Avx512 };

// The filter at 640 x 480 with a colour that keeps all three channels, timed
// in pairs against the plain per-pixel loop and, for the kernel this
// processor picks, against a plain copy of the frame; also with the SSE2
// kernel that every x86-64 processor runs and with the AVX-512 kernel where
// the processor has it.
void ColourFilterPaired(benchmark::State& state) {
    const auto which = static_cast<PairedKernel>(state.range(0));
    const SimdLevel level = which == PairedKernel::Sse2     ? SimdLevel::Sse2
                            : which == PairedKernel::Avx512 ? SimdLevel::Avx512
                                                            : SupportedSimdLevel();
    if (level > SupportedSimdLevel()) {
        // No line then: the table says why.
        state.SkipWithError("the processor lacks this kernel's instructions");
        return;
    }
    const cv::Size size(640, 480);
    const FilterColour colour = ColourWithPlanes(3);
    const cv::Mat frame = CameraScene(size, 4);
    cv::Mat filtered;
    cv::Mat expected;
    cv::Mat copy;
    ColourFilter filter;
    const SimdLevel previous = CapSimdLevel(level);
    auto kernel = [&] {
        filter.Apply(frame, filtered, colour);
        benchmark::DoNotOptimize(filtered.data);
    };
    PairedResult versusLoop;
    PairedResult versusCopy;
    for (auto _ : state) {
        versusLoop = MeasurePair(kernel, [&] {
            ApplyColourFilterReference(frame, expected, colour);
            benchmark::DoNotOptimize(expected.data);
        });
        if (which == PairedKernel::Best) {
            versusCopy = MeasurePair(kernel, [&] {
                frame.copyTo(copy);
                benchmark::DoNotOptimize(copy.data);
            });
        }
    }
    CapSimdLevel(previous);
    state.SetLabel(SimdLevelName(level));
    state.counters["vs_loop"] = versusLoop.ratio;
    state.counters["filter_us"] = versusLoop.firstSeconds * 1e6;
    state.counters["loop_us"] = versusLoop.secondSeconds * 1e6;
    switch (which) {
        case PairedKernel::Sse2:
            AddResultLine("colour_filter_sse2_vs_reference_loop", versusLoop.ratio);
            break;
        case PairedKernel::Avx512:
            AddResultLine("colour_filter_avx512_vs_reference_loop", versusLoop.ratio);
            break;
        case PairedKernel::Best:
            state.counters["vs_memcpy"] = versusCopy.ratio;
            AddResultLine("colour_filter_vs_reference_loop", versusLoop.ratio);
            AddResultLine("colour_filter_vs_memcpy", versusCopy.ratio);
            break;
    }
}
BENCHMARK(ColourFilterPaired)
    ->ArgName("kernel")
    ->Arg(static_cast<int>(PairedKernel::Best))
    ->Arg(static_cast<int>(PairedKernel::Sse2))
    ->Arg(static_cast<int>(PairedKernel::Avx512))
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvex::bench
