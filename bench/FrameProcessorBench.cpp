#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include "BenchScenes.h"
#include "tracking/FrameProcessor.h"

namespace orvex::bench {
namespace {

// One frame's whole image work as the program runs it: filter or copy, mask,
// overlays, contour search, measurement.
void FrameProcess(benchmark::State& state) {
    const cv::Size size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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

// The bare library calls one frame needs at the least, on the same frames:
// flip (a copy of the frame, as the program's own picture is), grey,
// threshold, contour search.
void BareChain(benchmark::State& state) {
    const cv::Size size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const cv::Mat frame = CameraScene(size, static_cast<int>(state.range(2)));
    cv::Mat flipped(size, CV_8UC3);
    cv::Mat grey(size, CV_8UC1);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(grey, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    for (auto _ : state) {
        cv::flip(frame, flipped, 0);
        cv::cvtColor(flipped, grey, cv::COLOR_BGR2GRAY);
        cv::threshold(grey, grey, 223, 255, cv::THRESH_BINARY_INV);
        cv::findContours(grey, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        benchmark::DoNotOptimize(contours.data());
    }
}
BENCHMARK(BareChain)
    ->ArgNames({"width", "height", "objects"})
    ->ArgsProduct({{640}, {480}, {1, 4}})
    ->ArgsProduct({{1280}, {720}, {1, 4}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvex::bench
