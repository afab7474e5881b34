// From the moment the camera hands over a frame to the moment the last MIDI
// message of that frame reaches the back end, at 640 x 480: one worker turn
// with the real image work and mode, frames alternating between objects and
// none so that notes start and stop all the time. Once with frames handed over
// as fast as they are asked for (caches hot), once at a camera's pace. Then
// the wait of a window command while the worker runs at a camera's pace.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchLines.h"
#include "BenchScenes.h"
#include "LoopRig.h"

namespace orvex::bench {
namespace {

// Plays pre-drawn frames in turn and notes when it handed the last one over.
// Without a period it delivers as fast as it is asked; with one, a read waits
// for the next frame time, so every frame meets the caches and the processor
// as a real camera's does.
class StampingCamera : public Camera {
public:
    explicit StampingCamera(std::vector<cv::Mat> frames, Clock::duration period = {})
        : frames(std::move(frames)), period(period), due(Clock::now()) {}
    bool Read(cv::Mat& frame) override {
        if (period > Clock::duration::zero()) {
            due += period;
            std::this_thread::sleep_until(due);
        }
        frames[next].copyTo(frame);
        next = (next + 1) % frames.size();
        takenAt = Clock::now();
        return true;
    }
    int Width() const override { return frames.front().cols; }
    int Height() const override { return frames.front().rows; }

    Clock::time_point takenAt;

private:
    std::vector<cv::Mat> frames;
    Clock::duration period;
    Clock::time_point due;
    std::size_t next = 0;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Puts camera into the rig and warms the loop up: the first turns allocate
// the working pictures.
std::unique_ptr<TrackingLoop> WarmLoop(LoopRig& rig, std::unique_ptr<StampingCamera> camera) {
    rig.state.SetImageWidth(camera->Width());
    rig.state.SetImageHeight(camera->Height());
    rig.state.CameraSlot() = std::move(camera);
    auto loop = std::make_unique<TrackingLoop>(
        rig.state, [&rig] { rig.session.ReleaseDevices(); }, rig.Hooks());
    for (int turn = 0; turn < 4; ++turn) loop->RunIteration();
    return loop;
}

// One turn of the loop; when its frame sent MIDI, the time from the frame's
// read to the last message joins latencies. False when no frame was processed.
bool TimedTurn(TrackingLoop& loop, LoopRig& rig, const StampingCamera& camera,
               std::vector<double>& latencies) {
    const std::uint64_t before = rig.sends->messages;
    if (loop.RunIteration() != TrackingLoop::Outcome::Processed) return false;
    if (rig.sends->messages == before) return true;
    const Clock::time_point sent{Clock::duration(rig.sends->lastSend.load())};
    latencies.push_back(std::chrono::duration<double, std::micro>(sent - camera.takenAt).count());
    return true;
}

// The 50th and 99th percentiles as counters and result lines named after
// what; an error when fewer than half of the frames sent MIDI.
void ReportLatencies(benchmark::State& state, std::vector<double>& latencies, std::size_t frames,
                     const std::string& what) {
    if (latencies.size() * 2 < frames) {
        state.SkipWithError("too few frames sent MIDI");
        return;
    }
    const double p50 = Percentile(latencies, 0.5);
    const double p99 = Percentile(latencies, 0.99);
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    AddResultLine("frame_to_midi_p50_us_" + what + "_640x480", p50);
    AddResultLine("frame_to_midi_p99_us_" + what + "_640x480", p99);
}

void FrameToMidi(benchmark::State& state) {
    const bool noteMode = state.range(0) != 0;
    const cv::Size size(640, 480);
    LoopRig rig(noteMode ? LoopRig::note : LoopRig::incremental);
    auto camera = std::make_unique<StampingCamera>(
        std::vector<cv::Mat>{CameraScene(size, noteMode ? 4 : 1), CameraScene(size, 0)});
    const StampingCamera& stamps = *camera;
    const std::unique_ptr<TrackingLoop> loop = WarmLoop(rig, std::move(camera));

    std::vector<double> latencies;
    latencies.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        if (!TimedTurn(*loop, rig, stamps, latencies)) {
            state.SkipWithError("frame not processed");
            return;
        }
    }
    ReportLatencies(state, latencies, static_cast<std::size_t>(state.iterations()),
                    noteMode ? "note" : "incremental");
}
// Enough frames for a 99th percentile worth the name, in one run.
BENCHMARK(FrameToMidi)
    ->ArgName("note")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1000)
    ->Repetitions(1)
    ->Unit(benchmark::kMicrosecond);

// The incremental mode fed by a camera that delivers a frame every 33 ms.
void FrameToMidiPaced(benchmark::State& state) {
    const cv::Size size(640, 480);
    const int frames = static_cast<int>(state.range(0));
    LoopRig rig(LoopRig::incremental);
    auto camera = std::make_unique<StampingCamera>(
        std::vector<cv::Mat>{CameraScene(size, 1), CameraScene(size, 0)},
        std::chrono::milliseconds(33));
    const StampingCamera& stamps = *camera;
    const std::unique_ptr<TrackingLoop> loop = WarmLoop(rig, std::move(camera));

    std::vector<double> latencies;
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame) {
            if (!TimedTurn(*loop, rig, stamps, latencies)) {
                state.SkipWithError("frame not processed");
                return;
            }
        }
    }
    ReportLatencies(state, latencies, static_cast<std::size_t>(frames), "paced");
}
// 300 frames: ten seconds of camera time.
BENCHMARK(FrameToMidiPaced)
    ->ArgName("frames")
    ->Arg(300)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// How long a window command waits for the worker while frames flow at a
// camera's pace: it runs between two frames, so at most one frame's work.
void CommandRoundTrip(benchmark::State& state) {
    const cv::Size size(640, 480);
    const int commands = static_cast<int>(state.range(0));
    LoopRig rig(LoopRig::incremental);
    rig.state.SetImageWidth(size.width);
    rig.state.SetImageHeight(size.height);
    rig.state.CameraSlot() = std::make_unique<StampingCamera>(
        std::vector<cv::Mat>{CameraScene(size, 1), CameraScene(size, 0)},
        std::chrono::milliseconds(33));
    TrackingLoop loop(
        rig.state, [&rig] { rig.session.ReleaseDevices(); }, rig.Hooks());
    if (!loop.Start()) {
        state.SkipWithError("no worker thread");
        return;
    }
    std::vector<double> waits;
    for (auto _ : state) {
        for (int command = 0; command < commands; ++command) {
            // Off the frame rhythm, so that commands meet frames at every phase.
            std::this_thread::sleep_for(std::chrono::milliseconds(7 + command % 13));
            const Clock::time_point asked = Clock::now();
            benchmark::DoNotOptimize(rig.session.HasCamera());
            waits.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - asked).count());
        }
    }
    loop.RequestStop();
    const double p50 = Percentile(waits, 0.5);
    const double p99 = Percentile(waits, 0.99);
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    AddResultLine("command_round_trip_p50_us_640x480", p50);
    AddResultLine("command_round_trip_p99_us_640x480", p99);
}
BENCHMARK(CommandRoundTrip)
    ->ArgName("commands")
    ->Arg(200)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace orvex::bench
