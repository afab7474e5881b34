#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <opencv2/imgproc.hpp>

#include "BenchLines.h"
#include "BenchScenes.h"
#include "PairedTiming.h"
#include "image/FrameProcessor.h"

namespace orvex::bench {
namespace {

cv::Size SizeOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The bare library calls one frame needs at the least, as a careful user
// would write them with OpenCV alone: a copy of the frame (the program draws
// on its own copy), grey, threshold, contour search.
class BareChain {
public:
    explicit BareChain(cv::Size size) : copy(size, CV_8UC3), grey(size, CV_8UC1) {}

    void Run(const cv::Mat& frame) {
        frame.copyTo(copy);
        cv::cvtColor(copy, grey, cv::COLOR_BGR2GRAY);
        cv::threshold(grey, grey, 223, 255, cv::THRESH_BINARY_INV);
        cv::findContours(grey, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        benchmark::DoNotOptimize(contours.data());
    }

private:
    cv::Mat copy;
    cv::Mat grey;
    std::vector<std::vector<cv::Point>> contours;
};

// One frame's whole image work as the program runs it: filter or copy, mask,
// overlays, contour search, measurement.
void FrameProcess(benchmark::State& state) {
    const cv::Size size = SizeOf(state);
    const int objects = static_cast<int>(state.range(2));
    const FrameSettings settings = SceneSettings(objects, state.range(3) != 0);
    cv::Mat frame = CameraScene(size, objects);
    FrameProcessor processor;
    processor.Process(frame, settings);  // the working pictures are allocated once per size
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<TrackedObject> results = processor.Process(frame, settings);
        found = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    if (found != static_cast<std::size_t>(objects)) {
        state.SkipWithError("scene objects not found");
    }
}
BENCHMARK(FrameProcess)
    ->ArgNames({"width", "height", "objects", "filter"})
    ->ArgsProduct({{640}, {480}, {1, 4}, {0, 1}})
    ->ArgsProduct({{1280}, {720}, {1, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BareChainAlone(benchmark::State& state) {
    const cv::Size size = SizeOf(state);
    const cv::Mat frame = CameraScene(size, static_cast<int>(state.range(2)));
    BareChain chain(size);
    for (auto _ : state) chain.Run(frame);
}
BENCHMARK(BareChainAlone)
    ->Name("BareChain")
    ->ArgNames({"width", "height", "objects"})
    ->ArgsProduct({{640}, {480}, {1, 4}})
    ->ArgsProduct({{1280}, {720}, {1, 4}})
    ->Unit(benchmark::kMicrosecond);

// One frame's work (one object, filter off) against the bare chain, timed in
// pairs on the same frame.
void PipelineVsBareChain(benchmark::State& state) {
    const cv::Size size = SizeOf(state);
    const FrameSettings settings = SceneSettings(1, false);
    const cv::Mat frame = CameraScene(size, 1);
    FrameProcessor processor;
    BareChain chain(size);
    PairedResult result;
    for (auto _ : state) {
        result = MeasurePair(
            [&] { benchmark::DoNotOptimize(processor.Process(frame, settings).size()); },
            [&] { chain.Run(frame); });
    }
    if (processor.Process(frame, settings).size() != 1) {
        state.SkipWithError("scene object not found");
        return;
    }
    state.counters["ratio"] = result.ratio;
    state.counters["pipeline_us"] = result.firstSeconds * 1e6;
    state.counters["bare_chain_us"] = result.secondSeconds * 1e6;
    AddResultLine(
        "pipeline_vs_bare_chain_" + std::to_string(size.width) + "x" + std::to_string(size.height),
        result.ratio);
}
BENCHMARK(PipelineVsBareChain)
    ->ArgNames({"width", "height"})
    ->Args({640, 480})
    ->Args({320, 240})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// One frame's whole work (one object, filter off) against one copy of the
// frame with memcpy, timed in pairs: how far the work is from the floor of a
// single pass over the frame.
void PipelineVsMemcpy(benchmark::State& state) {
    const cv::Size size = SizeOf(state);
    const FrameSettings settings = SceneSettings(1, false);
    const cv::Mat frame = CameraScene(size, 1);
    const std::size_t bytes = frame.total() * frame.elemSize();
    std::vector<std::uint8_t> copy(bytes);
    FrameProcessor processor;
    PairedResult result;
    for (auto _ : state) {
        result = MeasurePair(
            [&] { benchmark::DoNotOptimize(processor.Process(frame, settings).size()); },
            [&] {
                std::memcpy(copy.data(), frame.data, bytes);
                benchmark::DoNotOptimize(copy.data());
                benchmark::ClobberMemory();
            });
    }
    if (processor.Process(frame, settings).size() != 1) {
        state.SkipWithError("scene object not found");
        return;
    }
    state.counters["ratio"] = result.ratio;
    state.counters["pipeline_us"] = result.firstSeconds * 1e6;
    state.counters["memcpy_us"] = result.secondSeconds * 1e6;
    AddResultLine(
        "pipeline_vs_memcpy_" + std::to_string(size.width) + "x" + std::to_string(size.height),
        result.ratio);
}
BENCHMARK(PipelineVsMemcpy)
    ->ArgNames({"width", "height"})
    ->Args({640, 480})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvex::bench
