#pragma once

// The headless rig with a MIDI output on the recording back end, a CSV log
// with a fixed clock in the scratch directory, and a synthetic camera playing
// a list of scenes.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/videoio.hpp>

#include "outputs/CsvLog.h"
#include "support/HeadlessRig.h"
#include "support/LoopOver.h"
#include "support/RecordingMidiBackend.h"
#include "support/SyntheticCamera.h"
#include "tracking/TrackingLoop.h"

namespace orvex::test {

// The frames a recording holds, as a player reads them.
inline int FramesIn(const std::string& path) {
    cv::VideoCapture video(path);
    int frames = 0;
    for (cv::Mat frame; video.read(frame);) ++frames;
    return frames;
}

constexpr int sceneWidth = 320;
constexpr int sceneHeight = 240;
constexpr std::uint32_t csvTick = 980;

// Bright squares on black: with the default threshold and inverted picture
// each square is one tracked object.
inline SyntheticScene Squares(std::vector<cv::Rect> squares) {
    SyntheticScene scene;
    scene.background = cv::Scalar(0, 0, 0);
    for (const cv::Rect& area : squares) {
        scene.objects.push_back(
            {area, SyntheticObject::Shape::Rectangle, cv::Scalar(255, 255, 255)});
    }
    return scene;
}

inline SyntheticScene Empty() { return Squares({}); }

// A 21 x 21 square centred on (x, y).
inline cv::Rect SquareAt(int x, int y) { return {x - 10, y - 10, 21, 21}; }

class LoopFixture : public ::testing::Test, protected HeadlessRig {
protected:
    LoopFixture() {
        Wire(std::make_unique<RecordingMidiBackend>(midi));
        state.CsvLogSlot() = std::make_unique<CsvLog>(directory.Prefix(), [] { return csvTick; });
        SelectMode(incremental);
        midi->Clear();
    }

    // What the mode switch leaves behind, minus the panels.
    void SelectMode(int index) {
        state.SetCurrentModeIndex(index);
        state.ResetLastValues();
    }

    // A camera playing the scenes in turn, endlessly or up to frameLimit frames.
    SyntheticCamera& UseCamera(std::vector<SyntheticScene> scenes, std::uint64_t frameLimit = 0) {
        SyntheticCameraOptions options;
        options.width = sceneWidth;
        options.height = sceneHeight;
        options.frameLimit = frameLimit;
        auto camera = std::make_unique<SyntheticCamera>(options, SceneSequence(std::move(scenes)));
        SyntheticCamera& result = *camera;
        state.CameraSlot() = std::move(camera);
        state.SetImageWidth(sceneWidth);
        state.SetImageHeight(sceneHeight);
        return result;
    }

    // Hooks that record what the end of the run does.
    TrackingLoopHooks RecordingHooks() {
        TrackingLoopHooks hooks;
        hooks.saveSettings = [this](const Settings& settings) {
            events.push_back("settings");
            SaveSettingsFile(settings, directory.Prefix());
        };
        hooks.destroyWindow = [this] { events.push_back("destroy window"); };
        return hooks;
    }

    void RunFrames(TrackingLoop& loop, int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(loop.RunIteration(), TrackingLoop::Outcome::Processed);
    }

    std::shared_ptr<MidiRecording> midi = std::make_shared<MidiRecording>();
    std::vector<std::string> events;
};

}  // namespace orvex::test
