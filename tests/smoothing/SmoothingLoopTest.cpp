// The smoothing stage in the loop: a soft-edged disc with sensor noise
// played frame by frame to the modes, as a webcam under stage light would.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "support/SmoothingRig.h"

namespace orvex::test {
namespace {

constexpr int framesPer10s = 300;

SmoothingSettings SmoothingOn() {
    SmoothingSettings settings;
    settings.smoothing = true;
    return settings;
}

SceneScript StillDisc(int x, int y) {
    return DiscScene([x, y](std::uint64_t) { return cv::Point(x, y); });
}

TEST(SmoothingLoopTest, StillNoisyDiscFlipsWithoutSmoothingAndHoldsWithTheDefaults) {
    const std::vector<int> raw = StillNoisyDiscValues(SmoothingSettings{}, framesPer10s);
    ASSERT_EQ(raw.size(), framesPer10s);
    EXPECT_GE(Changes(raw), 10);

    const std::vector<int> smoothing = StillNoisyDiscValues(SmoothingOn(), framesPer10s);
    ASSERT_EQ(smoothing.size(), framesPer10s);
    EXPECT_LE(Changes(smoothing), 1);
    EXPECT_EQ(smoothing.front(), raw.front());  // the first frame passes unchanged
}

// 200 pixels per second at 30 frames per second: 6.7 pixels, 2.7 steps of X
// per frame.
TEST(SmoothingLoopTest, DiscMovingAt200PixelsPerSecondLagsAtMostTwoFrames) {
    const std::vector<int> raw = MovingDiscValues(SmoothingSettings{});
    const std::vector<int> smoothing = MovingDiscValues(SmoothingOn());
    ASSERT_EQ(raw.size(), movingDiscFrames);
    ASSERT_EQ(smoothing.size(), movingDiscFrames);
    const double lagFrames = LagFrames(raw, smoothing, movingDiscStepsPerFrame);
    EXPECT_LE(lagFrames, 2.0);
    EXPECT_GT(lagFrames, 0.0);  // it is smoothed at all
}

// The filters start afresh (the first value passes unchanged) after a lost
// object, a preset load, a mode switch and a change of camera.
TEST(SmoothingLoopTest, FiltersForgetOnLossPresetLoadModeSwitchAndNewCamera) {
    SmoothingRig rig;
    rig.CurrentMode().SetSmoothing(SmoothingOn());
    const auto fresh = [](const SmoothingSample& sample) {
        return sample.present && sample.smoothed == sample.measured;
    };
    // Left, gone for a frame, right.
    rig.UseCamera(DiscScene([](std::uint64_t frame) {
        return frame < 30    ? cv::Point(60, 120)
               : frame == 30 ? cv::Point(-100, -100)
                             : cv::Point(260, 120);
    }));
    std::vector<SmoothingSample> samples = rig.Run(32);
    ASSERT_EQ(samples.size(), 32u);
    EXPECT_TRUE(fresh(samples[0]));
    EXPECT_FALSE(fresh(samples[29]));
    EXPECT_FALSE(samples[30].present);
    EXPECT_TRUE(fresh(samples[31]));
    EXPECT_NEAR(samples[31].smoothed.centreX, 261, 2);

    const auto settledThenFresh = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(fresh(rig.Run(1).at(0)));
    };
    settledThenFresh("before a preset load");
    ASSERT_TRUE(rig.CurrentMode().ApplyPreset("smooth", {true, "Mode:Incremental\nSmoothing:1\n"}));
    EXPECT_TRUE(fresh(rig.Run(1).at(0)));

    settledThenFresh("before a mode switch");
    rig.state.Modes()[HeadlessRig::note]->SetSmoothing(SmoothingOn());
    rig.state.SetCurrentModeIndex(HeadlessRig::note);
    EXPECT_TRUE(fresh(rig.Run(1).at(0)));

    settledThenFresh("before a new camera");
    rig.UseCamera(StillDisc(200, 60));
    EXPECT_TRUE(fresh(rig.Run(1).at(0)));
}

// Note mode: a disc comes into quadrant 1 from well inside it and stops on
// the border to quadrant 2, where the noise puts its centre on either side.
// With a margin of 6 pixels it plays quadrant 1's note once and nothing else
// for 20 s; without one, every crossing plays and releases notes.
TEST(SmoothingLoopTest, QuadrantMarginHoldsADiscOnTheBorderInItsQuadrant) {
    const auto notesOn = [](int margin, int frames) {
        SmoothingRig rig(HeadlessRig::note);
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            rig.noteMode->SetStep(quadrant, 0, {true, 0, 60 + quadrant});
            rig.noteMode->SetStep(quadrant, 1, {true, 0, 70 + quadrant});
        }
        SmoothingSettings settings;
        settings.quadrantMargin = margin;
        rig.CurrentMode().SetSmoothing(settings);
        // The border between quadrants 1 and 2 is at x 160; a disc placed at
        // 159 is measured at 160 on average.
        rig.UseCamera(DiscScene([](std::uint64_t frame) {
                          return cv::Point(std::min<int>(100 + static_cast<int>(frame), 159), 60);
                      }),
                      NoisierCamera());
        rig.Run(frames);
        std::vector<int> notes;
        for (const MidiMessage& message : rig.midi->Messages()) {
            if (message.GetKind() == MidiMessage::Kind::NoteOn) notes.push_back(message.Data1());
        }
        return notes;
    };
    EXPECT_EQ(notesOn(6, 60 + 2 * framesPer10s), std::vector<int>{60});
    EXPECT_GT(notesOn(0, 60 + framesPer10s / 2).size(), 4u);
}

// The window edits the settings and loads presets while the worker smooths
// frames with them: each frame takes the settings whole (run under
// ThreadSanitizer).
TEST(SmoothingLoopTest, SettingsChangeWhileTheWorkerRuns) {
    SmoothingRig rig;
    rig.UseCamera(StillDisc(160, 120));
    SmoothingSettings on;
    on.smoothing = true;
    rig.CurrentMode().SetSmoothing(on);
    ASSERT_TRUE(rig.CurrentMode().SavePreset("steady"));
    ASSERT_TRUE(rig.loop.Start());
    DisplayFrame shown;
    for (int turn = 0; turn < 40; ++turn) {
        on.axes[AxisX].minCutoff = 0.1 + turn * 0.1;
        on.smoothing = turn % 2 == 0;
        rig.CurrentMode().SetSmoothing(on);
        if (turn % 10 == 0) {
            EXPECT_TRUE(rig.session.LoadPreset("steady"));
        }
        rig.state.HandOff().Take(shown);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    rig.state.Commands().RequestStop();
    EXPECT_TRUE(rig.loop.WaitForReturn(std::chrono::seconds(20)));
    EXPECT_FALSE(rig.midi->Messages().empty());
}

}  // namespace
}  // namespace orvex::test
