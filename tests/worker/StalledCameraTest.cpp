// A camera read that stalls, as a hanging USB camera's does: the read sits in
// the camera's reader, not in the worker, so every command still lands at
// once, and Exit ends the run when the read never returns.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <opencv2/videoio.hpp>

#include "LoopFixture.h"
#include "support/StallingCamera.h"
#include "tracking/TrackingSession.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::unique_ptr<Camera> PacedSynthetic(int width, int height, SyntheticScene scene) {
    SyntheticCameraOptions options;
    options.width = width;
    options.height = height;
    options.framesPerSecond = 60;
    return std::make_unique<SyntheticCamera>(options, StillScene(std::move(scene)));
}

class StalledCameraTest : public LoopFixture {
protected:
    ~StalledCameraTest() override {
        // The worker returns from its read and ends before the hooks' fields go.
        stall->Lift();
        EndSlowFrames();
        session.EndRun(Hooks());
    }

    // The worker on a camera that can be made to hang; the end of the run
    // only records what it did.
    void StartWorkerOn(SyntheticScene scene) {
        session.UseCamera(std::make_unique<StallingCamera>(
            PacedSynthetic(sceneWidth, sceneHeight, std::move(scene)), stall));
        ASSERT_TRUE(session.StartWorker(Hooks()));
    }

    TrackingLoopHooks Hooks() {
        TrackingLoopHooks hooks;
        hooks.saveSettings = [this](const Settings& settings) {
            ++saves;
            SaveSettingsFile(settings, directory.Prefix());
        };
        hooks.destroyWindow = [this] { ++windowRequests; };
        return hooks;
    }

    // Until the worker hangs inside a read.
    void StallTheWorker() {
        stall->Stall();
        ASSERT_TRUE(stall->WaitInside(5s));
    }

    void WaitForFrames(int count) {
        DisplayFrame frame;
        for (int i = 0; i < count; ++i) {
            while (!state.HandOff().Take(frame)) std::this_thread::sleep_for(1ms);
        }
    }

    // Whether command finishes within two seconds while the read hangs. When
    // it does not, the stall is lifted so that the test can end.
    bool FinishesWhileStalled(const std::function<void()>& command) {
        auto run = std::async(std::launch::async, command);
        if (run.wait_for(2s) == std::future_status::ready) return true;
        stall->Lift();
        return false;
    }

    std::shared_ptr<CameraStall> stall = std::make_shared<CameraStall>();
    // A frame that lasts until the test ends it (TrackingLoopHooks::frameBegun).
    void SlowFrame() {
        std::unique_lock lock(slowFrame);
        inSlowFrame = true;
        slowFrameChanged.notify_all();
        slowFrameChanged.wait(lock, [this] { return slowFrameEnded; });
    }
    void WaitInSlowFrame() {
        std::unique_lock lock(slowFrame);
        slowFrameChanged.wait(lock, [this] { return inSlowFrame; });
    }
    void EndSlowFrames() {
        std::lock_guard lock(slowFrame);
        slowFrameEnded = true;
        slowFrameChanged.notify_all();
    }

    std::mutex slowFrame;
    std::condition_variable slowFrameChanged;
    bool inSlowFrame = false;
    bool slowFrameEnded = false;
    std::atomic<int> saves{0};
    std::atomic<int> windowRequests{0};
};

TEST_F(StalledCameraTest, EveryCommandLandsWhileAReadHangs) {
    incrementalMode->SetRow(AxisX, 0, {true, 3, 20, false});
    ASSERT_TRUE(state.Modes()[incremental]->SavePreset("take"));
    StartWorkerOn(Squares({SquareAt(160, 120)}));
    WaitForFrames(2);
    StallTheWorker();

    const std::string video = directory.Prefix() + "video000.avi";
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Output CSV on", [&] { EXPECT_TRUE(session.SetCsvOutput(true)); }},
        {"start recording", [&] { EXPECT_TRUE(session.StartRecording(video)); }},
        {"stop recording", [&] { EXPECT_TRUE(session.StopRecording().stopped); }},
        {"switch mode", [&] { session.SwitchMode(note); }},
        {"switch back", [&] { session.SwitchMode(incremental); }},
        {"load preset", [&] { EXPECT_TRUE(session.LoadPreset("take")); }},
        {"Init", [&] { session.ResetMode(); }},
        {"reopen MIDI", [&] { EXPECT_TRUE(session.OpenMidiOutput(0)); }},
        {"close MIDI", [&] { session.CloseMidiOutput(); }},
        {"Output CSV off", [&] { EXPECT_FALSE(session.SetCsvOutput(false)); }},
    };
    for (const Case& command : cases) {
        SCOPED_TRACE(command.name);
        ASSERT_TRUE(FinishesWhileStalled(command.command));
    }

    // Another camera: the hanging one is not destroyed under the read, and
    // the frame it delivers when the read returns is dropped.
    ASSERT_TRUE(FinishesWhileStalled(
        [&] { EXPECT_TRUE(session.UseCamera(PacedSynthetic(160, 120, Empty())).opened); }));
    EXPECT_FALSE(stall->Destroyed());
    DisplayFrame frame;
    state.HandOff().Take(frame);
    stall->Lift();
    ASSERT_TRUE(stall->WaitDestroyed(5s));
    EXPECT_FALSE(stall->DestroyedInsideRead());
    while (!state.HandOff().Take(frame)) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(frame.picture.size(), cv::Size(160, 120));
}

// Opening a camera by index lets a read in flight end first, so that the
// device is closed before it is opened again; a read that does not end in
// time is not waited for.
TEST_F(StalledCameraTest, OpeningACameraWaitsBrieflyForTheReadInFlight) {
    bool oldGoneAtOpen = false;
    session.SetCameraProvider(std::make_unique<SyntheticCameraProvider>(
        std::vector<SyntheticCameraProvider::Entry>{{"Same device", [&] {
                                                         oldGoneAtOpen = stall->Destroyed();
                                                         return PacedSynthetic(
                                                             sceneWidth, sceneHeight, Empty());
                                                     }}}));
    session.ListCameras();
    StartWorkerOn(Empty());
    WaitForFrames(1);

    // A read that ends a moment after the click.
    StallTheWorker();
    auto open = std::async(std::launch::async, [this] { return session.OpenCamera(0); });
    EXPECT_EQ(open.wait_for(100ms), std::future_status::timeout);
    stall->Lift();
    EXPECT_TRUE(open.get().opened);
    EXPECT_TRUE(oldGoneAtOpen);

    // A read that never ends.
    auto second = std::make_shared<CameraStall>();
    session.UseCamera(std::make_unique<StallingCamera>(PacedSynthetic(64, 48, Empty()), second));
    second->Stall();
    ASSERT_TRUE(second->WaitInside(5s));
    const auto start = Clock::now();
    EXPECT_TRUE(session.OpenCamera(0).opened);
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_FALSE(second->Destroyed());
    second->Lift();
    EXPECT_TRUE(second->WaitDestroyed(5s));
}

TEST_F(StalledCameraTest, APresetIsReadBeforeTheCommandWaitsForTheFrame) {
    // The worker holds the mutex for as long as a slow frame takes.
    TrackingLoopHooks hooks = Hooks();
    hooks.frameBegun = [this] { SlowFrame(); };
    session.UseCamera(PacedSynthetic(sceneWidth, sceneHeight, Empty()));
    ASSERT_TRUE(session.StartWorker(hooks));
    WaitInSlowFrame();

    // Reading a preset makes the mode's preset folder first.
    const std::filesystem::path folder = state.Modes()[incremental]->GetPresetDirectory();
    std::filesystem::remove_all(directory.Path() / "presets");
    auto load = std::async(std::launch::async, [&] { return session.LoadPreset("none"); });
    const auto deadline = Clock::now() + 5s;
    while (!std::filesystem::is_directory(folder) && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(load.wait_for(50ms), std::future_status::timeout);
    EndSlowFrames();
    EXPECT_TRUE(load.get());
}

TEST_F(StalledCameraTest, ExitEndsTheRunWithinThreeSecondsWhenAReadNeverReturns) {
    noteMode->SetStep(0, 0, {true, 0, 60});
    session.SwitchMode(note);
    StartWorkerOn(Squares({SquareAt(80, 60)}));
    const std::string video = directory.Prefix() + "video000.avi";
    ASSERT_TRUE(session.StartRecording(video));
    // A picture still waiting was of a frame before the recording.
    DisplayFrame before;
    state.HandOff().Take(before);
    WaitForFrames(3);
    ASSERT_EQ(midi->Messages().front(), (MidiMessage{0x90, 60, 100}));
    state.SetThreshold(99);  // a setting changed during the run
    StallTheWorker();
    midi->Clear();

    const auto start = Clock::now();
    session.EndRun(Hooks());
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_TRUE(session.ReadLeftBehind());

    // The note stopped before the port was reset and closed, the video is
    // playable, the settings are written, the window asked to go once.
    std::vector<MidiMessage> released{{0x80, 60, 0}};
    for (int channel = 0; channel < 16; ++channel) {
        released.push_back({static_cast<std::uint8_t>(0xB0 + channel), 123, 0});
    }
    EXPECT_EQ(midi->Messages(), released);
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close"}));
    EXPECT_EQ(state.RecorderSlot(), nullptr);
    EXPECT_GE(FramesIn(video), 3);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).threshold, 99);
    EXPECT_EQ(windowRequests, 1);
    EXPECT_EQ(state.CameraSlot(), nullptr);
    EXPECT_FALSE(stall->Destroyed());

    // A second Exit ends nothing twice.
    session.EndRun(Hooks());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(windowRequests, 1);

    // When the read returns at last, the worker lets go of the camera and
    // ends without sending or saving anything.
    stall->Lift();
    ASSERT_TRUE(stall->WaitDestroyed(5s));
    EXPECT_FALSE(stall->DestroyedInsideRead());
    EXPECT_EQ(midi->Messages(), released);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(windowRequests, 1);
}

// Tells when the session that owns it is destroyed.
class WatchedProvider : public CameraProvider {
public:
    explicit WatchedProvider(std::promise<void>& destroyed) : destroyed(destroyed) {}
    ~WatchedProvider() override { destroyed.set_value(); }
    std::vector<std::string> ListCameras() override { return {}; }
    std::unique_ptr<Camera> Open(int) override { return nullptr; }

private:
    std::promise<void>& destroyed;
};

// With Exit first, or when the window goes some other way: Dispose does not
// wait for the read, the session goes at once, and the read left behind
// destroys its camera once it returns.
TEST(StalledCameraSessionTest, ASessionGoesWhileAReadHangsAndTheCameraWhenItReturns) {
    for (const bool exitFirst : {true, false}) {
        SCOPED_TRACE(exitFirst ? "after Exit" : "without Exit");
        ScratchDirectory directory;
        auto stall = std::make_shared<CameraStall>();
        std::promise<void> destroyed;
        auto session =
            std::make_unique<TrackingSession>(std::make_unique<WatchedProvider>(destroyed));
        session->UseCamera(
            std::make_unique<StallingCamera>(PacedSynthetic(64, 48, Empty()), stall));
        std::atomic<int> windowRequests{0};
        TrackingLoopHooks hooks;
        hooks.saveSettings = [&directory](const Settings& settings) {
            SaveSettingsFile(settings, directory.Prefix());
        };
        hooks.destroyWindow = [&windowRequests] { ++windowRequests; };
        ASSERT_TRUE(session->StartWorker(hooks));
        stall->Stall();
        ASSERT_TRUE(stall->WaitInside(5s));

        const int leftBefore = TrackingSession::ThreadsLeftBehind();
        if (exitFirst) {
            session->EndRun(hooks, 100ms);
            ASSERT_TRUE(session->ReadLeftBehind());
        }
        const auto start = Clock::now();
        TrackingSession::Dispose(std::move(session));
        EXPECT_LT(Clock::now() - start, 3s);
        auto gone = destroyed.get_future();
        EXPECT_EQ(gone.wait_for(0s), std::future_status::ready);
        EXPECT_EQ(TrackingSession::ThreadsLeftBehind(), leftBefore + 1);
        EXPECT_FALSE(stall->Destroyed());

        stall->Lift();
        ASSERT_TRUE(stall->WaitDestroyed(5s));
        EXPECT_FALSE(stall->DestroyedInsideRead());
        // Only Exit asked for the window; a window already going is not asked.
        EXPECT_EQ(windowRequests, exitFirst ? 1 : 0);
        EXPECT_TRUE(TrackingSession::WaitForThreadsLeftBehind(5s));
        EXPECT_EQ(TrackingSession::ThreadsLeftBehind(), leftBefore);
    }
}

}  // namespace
}  // namespace orvex::test
