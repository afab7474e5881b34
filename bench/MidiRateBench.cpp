// How many MIDI messages a still object sends per second of camera time,
// with Send Changes Only on and off: three controller rows, a bright disc
// that does not move, and fresh sensor noise in every frame.

#include <benchmark/benchmark.h>

#include <memory>

#include <opencv2/imgproc.hpp>

#include "BenchLines.h"
#include "LoopRig.h"

namespace orvex::bench {
namespace {

constexpr double cameraFramesPerSecond = 30;

// A bright disc (above the default threshold of 224) on a dim background
// that never moves; only the noise of a real sensor changes from frame to
// frame.
class StillDiscCamera : public Camera {
public:
    explicit StillDiscCamera(cv::Size size) : scene(size, CV_8UC3, cv::Scalar::all(40)) {
        cv::circle(scene, {size.width / 2, size.height / 3}, size.height / 8, cv::Scalar::all(250),
                   cv::FILLED, cv::LINE_AA);
    }
    bool Read(cv::Mat& frame) override {
        noise.create(scene.size(), CV_16SC3);
        random.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(6));
        scene.convertTo(noisy, CV_16SC3);
        noisy += noise;
        noisy.convertTo(frame, CV_8UC3);
        return true;
    }
    int Width() const override { return scene.cols; }
    int Height() const override { return scene.rows; }

private:
    cv::Mat scene;
    cv::Mat noise;
    cv::Mat noisy;
    cv::RNG random{23};
};

void MidiMessagesStill(benchmark::State& state) {
    const bool changesOnly = state.range(0) != 0;
    const int frames = static_cast<int>(state.range(1));
    LoopRig rig(LoopRig::incremental);
    // X, Y and Z each drive a controller.
    for (int axis : {AxisX, AxisY, AxisZ}) {
        rig.incrementalMode->SetRow(axis, 0, {true, 0, 20 + axis, false});
    }
    rig.state.UpdatePlay([changesOnly](PlaySettings& play) { play.sendChangesOnly = changesOnly; });
    const cv::Size size(640, 480);
    rig.state.CameraSlot() = std::make_shared<StillDiscCamera>(size);
    rig.state.SetImageWidth(size.width);
    rig.state.SetImageHeight(size.height);
    TrackingLoop loop = LoopOver(rig.session, rig.Hooks());
    // The first second sends every row's value once; what follows is the
    // steady rate of an object that stays where it is.
    for (int frame = 0; frame < cameraFramesPerSecond; ++frame) loop.RunIteration();

    double perSecond = 0;
    for (auto _ : state) {
        const std::uint64_t before = rig.sends->messages;
        for (int frame = 0; frame < frames; ++frame) {
            if (loop.RunIteration() != TrackingLoop::Outcome::Processed) {
                state.SkipWithError("frame not processed");
                return;
            }
        }
        perSecond =
            static_cast<double>(rig.sends->messages - before) / (frames / cameraFramesPerSecond);
    }
    AddResultLine(changesOnly ? "midi_messages_per_s_still_changes_only"
                              : "midi_messages_per_s_still_every_frame",
                  perSecond);
}
// 300 frames: ten seconds of camera time, after which a still object has
// long sent what it had to.
BENCHMARK(MidiMessagesStill)
    ->ArgNames({"changes_only", "frames"})
    ->Args({1, 300})
    ->Args({0, 300})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvex::bench
