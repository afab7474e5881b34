#include <csignal>
#include <thread>

#include "MainWindowFixture.h"
#include "ui/ShutdownSignals.h"

namespace orvex::test {
namespace {

// One test: the handlers stay for the life of the process. A signal ends the
// run as File > Exit does: the worker silences and closes the MIDI output and
// the run's settings are saved. A second signal before the end ends the
// process at once.
TEST_F(MainWindowTest, SignalEndsTheRunAsExitDoesAndASecondOneAtOnce) {
    // In a child of this process, before any worker runs: the first signal
    // only asks, the second does not wait.
    EXPECT_EXIT(
        {
            EndRunOnSignals([] {});
            std::raise(SIGTERM);
            std::raise(SIGHUP);
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        ::testing::ExitedWithCode(128 + SIGHUP), "");

    WindowOptions options;
    options.midiOutputs = {"Synth"};
    Open(options);
    StartWorker();
    ASSERT_TRUE(WaitForFrames(3));
    ASSERT_TRUE(EndRunOnSignals(frame));

    frame->State().threshold = 17;
    midi->Clear();
    std::raise(SIGINT);
    ASSERT_TRUE(PumpUntil([this] { return WindowGone(frame); }));
    frame = nullptr;
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close"}));
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).threshold, 17);
}

}  // namespace
}  // namespace orvex::test
