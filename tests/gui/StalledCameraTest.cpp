// The window with a camera whose read hangs for good: File > Exit still ends
// the run within 3 s, with the MIDI output silenced and the settings saved.

#include <chrono>
#include <thread>

#include <wx/slider.h>

#include "MainWindowFixture.h"
#include "support/StallingCamera.h"
#include "tracking/TrackingSession.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class StalledCameraWindowTest : public MainWindowTest {
protected:
    void TearDown() override {
        stall->Lift();
        MainWindowTest::TearDown();
    }

    // The window with one camera, which hangs from its first read on.
    void OpenOnHangingCamera() {
        stall->Stall();
        WindowOptions options;
        options.wrapCamera = [stall = stall](std::unique_ptr<Camera> camera) {
            return std::make_unique<StallingCamera>(std::move(camera), stall);
        };
        Open(std::move(options));
    }

    std::shared_ptr<CameraStall> stall = std::make_shared<CameraStall>();
};

TEST_F(StalledCameraWindowTest, ExitEndsTheRunWithinThreeSecondsWhileAReadHangs) {
    OpenOnHangingCamera();
    auto* slider = Control<wxSlider>(IdThresholdSlider);
    slider->SetValue(100);
    SendCommand(slider, wxEVT_SLIDER, 100);
    StartWorker();
    ASSERT_TRUE(stall->WaitInside(5s));
    midi->Clear();

    const auto start = Clock::now();
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    exit.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(exit);
    ASSERT_TRUE(PumpUntil([this] { return WindowGone(frame); }));
    EXPECT_LT(Clock::now() - start, 3s);
    frame = nullptr;

    // Released on all 16 channels before the port closed; the run's
    // settings saved; the camera not destroyed under the hanging read.
    const std::vector<MidiMessage> sent = midi->Messages();
    ASSERT_EQ(sent.size(), 16u);
    for (int channel = 0; channel < 16; ++channel) {
        EXPECT_EQ(sent[static_cast<std::size_t>(channel)],
                  (MidiMessage{static_cast<std::uint8_t>(0xB0 + channel), 123, 0}));
    }
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close"}));
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).threshold, 100);
    EXPECT_FALSE(stall->Destroyed());
    EXPECT_GE(TrackingSession::ThreadsLeftBehind(), 1);

    // Should the read return after all, its camera goes quietly.
    stall->Lift();
    ASSERT_TRUE(stall->WaitDestroyed(5s));
    EXPECT_FALSE(stall->DestroyedInsideRead());
    EXPECT_TRUE(TrackingSession::WaitForThreadsLeftBehind(5s));
    EXPECT_EQ(TrackingSession::ThreadsLeftBehind(), 0);
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close"}));
}

}  // namespace
}  // namespace orvex::test
