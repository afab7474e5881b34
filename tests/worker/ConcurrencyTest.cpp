// The worker runs on its own thread while this thread plays the GUI: it
// switches modes, edits entries, reopens the MIDI output, switches cameras,
// starts and stops recording and the CSV log, changes the image settings and
// takes the pictures. Run under ThreadSanitizer, this shows whether every
// meeting point of the two threads is guarded.

#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "LoopFixture.h"
#include "outputs/VideoRecorder.h"

namespace orvex::test {
namespace {

class ConcurrencyTest : public LoopFixture {
protected:
    // The window's commands, through the session as the window calls them.
    void SwitchMode(int index) { session.SwitchMode(index); }

    void SwitchCamera(const std::vector<SyntheticScene>& scenes) {
        SyntheticCameraOptions options;
        options.width = sceneWidth;
        options.height = sceneHeight;
        session.UseCamera(std::make_unique<SyntheticCamera>(options, SceneSequence(scenes)));
    }

    void StartRecording(int take) {
        const std::string name = "video00" + std::to_string(take % 10) + ".avi";
        session.StartRecording(directory.Prefix() + name);
    }

    void StopRecording() { session.StopRecording(); }

    // Waits until the worker has shown a frame that this thread has not seen.
    void TakeNextFrame(DisplayFrame& frame) {
        while (!state.HandOff().Take(frame)) std::this_thread::yield();
    }
};

TEST_F(ConcurrencyTest, GuiCommandsWhileTheWorkerRuns) {
    incrementalMode->SetRow(AxisX, 0, {true, 0, -1, false});
    incrementalMode->SetRow(AxisY, 0, {true, 0, 7, false});
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        noteMode->SetStep(quadrant, 0, {true, quadrant, 60 + quadrant});
        noteMode->SetStep(quadrant, 1, {true, quadrant, 72 + quadrant});
    }
    const std::vector<SyntheticScene> scenes{Squares({SquareAt(80, 60), SquareAt(240, 180)}),
                                             Empty(), Squares({SquareAt(240, 60)}),
                                             Squares({SquareAt(80, 180), SquareAt(160, 120)})};
    UseCamera(scenes);

    std::promise<void> windowDestroyed;
    TrackingLoopHooks hooks = RecordingHooks();
    hooks.destroyWindow = [&] { windowDestroyed.set_value(); };
    TrackingLoop loop = LoopOver(session, hooks);
    ASSERT_TRUE(loop.Start());

    DisplayFrame frame;
    constexpr int rounds = 24;
    for (int round = 0; round < rounds; ++round) {
        TakeNextFrame(frame);
        switch (round % 8) {
            case 0:
                SwitchMode(round % 16 == 0 ? note : incremental);
                break;
            case 1:
                incrementalMode->SetRow(AxisX, 0, {true, round % 16, -1, round % 3 == 0});
                noteMode->SetStep(round % 4, 2, {round % 2 == 0, 9, 40 + round});
                incrementalMode->SetAxisOn(AxisZ, round % 2 == 0);
                break;
            case 2:
                session.OpenMidiOutput(0);
                break;
            case 3:
                StartRecording(round);
                break;
            case 4:
                session.SetCsvOutput(true);
                break;
            case 5:
                state.SetThreshold(100 + round);
                state.SetShowThresholdImage(!state.ShowThresholdImage());
                state.SetFilterImage(!state.FilterImage());
                state.SetFilterColour(FilterColour{255, 255, static_cast<double>(round)});
                incrementalMode->SetRangeEnd(1, 100 + round);
                state.SetOutputMidi(!state.OutputMidi());
                break;
            case 6:
                StopRecording();
                session.SetCsvOutput(false);
                break;
            case 7:
                SwitchCamera(scenes);
                break;
        }
    }
    StartRecording(rounds);
    TakeNextFrame(frame);

    loop.RequestStop();
    windowDestroyed.get_future().wait();

    EXPECT_EQ(state.CameraSlot(), nullptr);
    EXPECT_EQ(state.RecorderSlot(), nullptr);
    const std::vector<std::string> calls = midi->Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "reset");
    EXPECT_EQ(calls.back(), "close");
    EXPECT_EQ(events, (std::vector<std::string>{"settings"}));
}

}  // namespace
}  // namespace orvex::test
