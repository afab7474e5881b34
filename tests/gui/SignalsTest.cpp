#include <algorithm>
#include <csignal>
#include <thread>

#include "MainWindowFixture.h"
#include "modes/NoteMode.h"
#include "ui/ShutdownSignals.h"

namespace orvex::test {
namespace {

// One test: the handlers stay for the life of the process. A signal ends the
// run as File > Exit does: the worker releases the note the mode holds, then
// silences every channel and closes the MIDI output, and the run's settings
// are saved. A second signal before the end ends the process at once.
TEST_F(MainWindowTest, SignalEndsTheRunAsExitDoesAndASecondOneAtOnce) {
    // In a child of this process, before any worker runs: the first signal
    // only asks, the second does not wait.
    EXPECT_EXIT(
        {
            EndRunOnSignals([] {});
            std::raise(SIGINT);
            std::raise(SIGHUP);
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        ::testing::ExitedWithCode(128 + SIGHUP), "");

    // The note mode with an object (bright on black, as the default inverted
    // picture wants it) staying in the top left quadrant, whose first step
    // plays note 60 on channel 1: the note sounds until the end.
    WindowOptions options;
    options.midiOutputs = {"Synth"};
    options.settings.currentModeIndex = 1;
    options.scene = StillScene(
        {{0, 0, 0},
         {{cv::Rect(70, 50, 21, 21), SyntheticObject::Shape::Rectangle, {255, 255, 255}}}});
    Open(options);
    auto* note = dynamic_cast<NoteMode*>(frame->State().Modes().at(1).get());
    ASSERT_NE(note, nullptr);
    note->SetStep(0, 0, {true, 0, 60});
    StartWorker();
    const MidiMessage noteOn{0x90, 60, 100};
    ASSERT_TRUE(PumpUntil([this, noteOn] {
        const auto sent = midi->Messages();
        return std::find(sent.begin(), sent.end(), noteOn) != sent.end();
    }));
    ASSERT_TRUE(WaitForFrames(3));
    ASSERT_TRUE(EndRunOnSignals(frame));

    frame->State().SetThreshold(17);
    midi->Clear();
    std::raise(SIGTERM);
    ASSERT_TRUE(PumpUntil([this] { return WindowGone(frame); }));
    frame = nullptr;
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close"}));
    // The held note's own Note Off comes first, as a synth without a reset
    // needs it; then All Notes Off on every channel.
    std::vector<MidiMessage> silenced{{0x80, 60, 0}};
    for (int channel = 0; channel < 16; ++channel) {
        silenced.push_back({static_cast<std::uint8_t>(0xB0 + channel), 123, 0});
    }
    EXPECT_EQ(midi->Messages(), silenced);
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).threshold, 17);
}

}  // namespace
}  // namespace orvex::test
