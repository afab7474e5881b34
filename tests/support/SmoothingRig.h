#pragma once

// The headless rig playing a soft-edged, noisy disc to the incremental mode,
// whose X axis drives controller 1 on channel 1 (or plays a "Note Range"),
// frame by frame on the test's own thread: for the tests and the benchmarks
// of smoothing values.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "support/HeadlessRig.h"
#include "support/LoopOver.h"
#include "support/RecordingMidiBackend.h"
#include "support/SyntheticCamera.h"
#include "tracking/TrackingLoop.h"

namespace orvex::test {

// A webcam under stage light: edges a few pixels soft and noise strong
// enough that a still disc's edges wander across the threshold.
// Not paced: frames come as fast as the loop asks, timed as 30 per second.
inline SyntheticCameraOptions NoisyCamera() {
    SyntheticCameraOptions options;
    options.width = 320;
    options.height = 240;
    options.edgeBlur = 3;
    options.noise = 24;
    return options;
}

// A bright disc of the radius on black, centred where centreOf(frame) says.
inline SceneScript DiscScene(std::function<cv::Point(std::uint64_t)> centreOf, int radius = 20) {
    return [centreOf = std::move(centreOf), radius](std::uint64_t frame) {
        const cv::Point centre = centreOf(frame);
        SyntheticScene scene;
        scene.background = cv::Scalar(0, 0, 0);
        scene.objects.push_back(
            {cv::Rect(centre.x - radius, centre.y - radius, 2 * radius + 1, 2 * radius + 1),
             SyntheticObject::Shape::Disc, cv::Scalar(255, 255, 255)});
        return scene;
    };
}

struct SmoothingRig : HeadlessRig {
    static constexpr int controller = 1;

    explicit SmoothingRig(int modeIndex = incremental) {
        Wire(std::make_unique<RecordingMidiBackend>(midi));
        state.SetCurrentModeIndex(modeIndex);
        state.ResetLastValues();
        if (modeIndex == incremental)
            incrementalMode->SetRow(AxisX, 0, {true, 0, controller, false});
        // A threshold half-way up the soft edge.
        state.SetThreshold(128);
    }

    Mode& CurrentMode() {
        return *state.Modes()[static_cast<std::size_t>(state.CurrentModeIndex())];
    }

    void UseCamera(SceneScript script, SyntheticCameraOptions options = NoisyCamera()) {
        state.CameraSlot() = std::make_shared<SyntheticCamera>(options, std::move(script));
        state.SetImageWidth(options.width);
        state.SetImageHeight(options.height);
    }

    // Runs frames through the loop; the smoothing values handed to the window
    // after each.
    std::vector<SmoothingSample> Run(int frames) {
        std::vector<SmoothingSample> samples;
        DisplayFrame shown;
        for (int i = 0; i < frames; ++i) {
            if (loop.RunIteration() != TrackingLoop::Outcome::Processed) break;
            if (state.HandOff().Take(shown)) samples.push_back(shown.smoothing);
        }
        return samples;
    }

    // The values controller 1 was sent, in order.
    std::vector<int> ControllerValues() const {
        std::vector<int> values;
        for (const MidiMessage& message : midi->Messages()) {
            if (message.GetKind() == MidiMessage::Kind::ControlChange &&
                message.Data1() == controller) {
                values.push_back(message.Data2());
            }
        }
        return values;
    }

    std::shared_ptr<MidiRecording> midi = std::make_shared<MidiRecording>();
    // The end of a run started with loop.Start writes into the scratch
    // directory.
    TrackingLoop loop = LoopOver(session, ScratchHooks());

private:
    TrackingLoopHooks ScratchHooks() {
        TrackingLoopHooks hooks;
        hooks.saveSettings = [this](const Settings& settings) {
            SaveSettingsFile(settings, directory.Prefix());
        };
        return hooks;
    }
};

// How often a sequence of values changes.
inline int Changes(const std::vector<int>& values) {
    int changes = 0;
    for (std::size_t i = 1; i < values.size(); ++i) changes += values[i] != values[i - 1];
    return changes;
}

// Noise strong enough that a still disc's X flips now and then.
inline SyntheticCameraOptions NoisierCamera() {
    SyntheticCameraOptions options = NoisyCamera();
    options.noise = 40;
    return options;
}

// A still disc whose measured centre lies a pixel short of the border
// between X values 63 and 64 (at 160 pixels), which the noise reaches now
// and then: X over the frames, with the smoothing settings given.
inline std::vector<int> StillNoisyDiscValues(const SmoothingSettings& settings, int frames) {
    SmoothingRig rig;
    rig.CurrentMode().SetSmoothing(settings);
    rig.UseCamera(DiscScene([](std::uint64_t) { return cv::Point(158, 120); }), NoisierCamera());
    rig.Run(frames);
    return rig.ControllerValues();
}

// A disc crossing the picture at 200 pixels per second, 30 frames per
// second: X over the 39 frames it takes.
constexpr int movingDiscFrames = 39;
constexpr double movingDiscStepsPerFrame = 200.0 / 30.0 * 128.0 / 320.0;
inline std::vector<int> MovingDiscValues(const SmoothingSettings& settings) {
    SmoothingRig rig;
    rig.CurrentMode().SetSmoothing(settings);
    rig.UseCamera(DiscScene([](std::uint64_t frame) {
        return cv::Point(
            30 + static_cast<int>(std::lround(static_cast<double>(frame) * 200.0 / 30.0)), 120);
    }));
    rig.Run(movingDiscFrames);
    return rig.ControllerValues();
}

// How many frames the smoothing values are behind the raw ones, on average
// once under way (from frame 10).
inline double LagFrames(const std::vector<int>& raw, const std::vector<int>& smoothing,
                        double stepsPerFrame) {
    double behind = 0;
    int counted = 0;
    for (std::size_t frame = 10; frame < raw.size() && frame < smoothing.size(); ++frame) {
        behind += raw[frame] - smoothing[frame];
        ++counted;
    }
    return counted > 0 ? behind / counted / stepsPerFrame : 0;
}

}  // namespace orvex::test
