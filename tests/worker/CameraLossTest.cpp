// A camera that drops off the bus (a loose cable, a hub reset) and comes back
// five seconds later: the worker releases it with its held notes, opens it
// again by its device path every two seconds, and commands and Exit stay
// prompt while it is gone.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LoopFixture.h"
#include "tracking/TrackingSession.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* stablePath = "/dev/v4l/by-id/usb-Test_Camera-video-index0";

// The USB bus as the camera sees it: plugged in or not, and whether opens
// hang until the test lifts them.
struct Bus {
    std::atomic<bool> plugged{true};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> opened;  // the paths opened by, in order
    bool opensHang = false;
    int insideOpen = 0;

    bool InsideOpen() {
        std::lock_guard lock(mutex);
        return insideOpen > 0;
    }
    void LiftOpens() {
        std::lock_guard lock(mutex);
        opensHang = false;
        changed.notify_all();
    }
};

// Reads fail at once while unplugged, as V4L2 reads of a vanished device do.
class PluggedCamera : public Camera {
public:
    PluggedCamera(std::shared_ptr<Bus> bus, SyntheticScene scene)
        : bus(std::move(bus)), inner(Options(), StillScene(std::move(scene))) {}
    bool Read(cv::Mat& frame) override {
        if (!bus->plugged) {
            std::this_thread::sleep_for(10ms);
            return false;
        }
        return inner.Read(frame);
    }
    int Width() const override { return sceneWidth; }
    int Height() const override { return sceneHeight; }

private:
    static SyntheticCameraOptions Options() {
        SyntheticCameraOptions options;
        options.width = sceneWidth;
        options.height = sceneHeight;
        options.framesPerSecond = 50;
        return options;
    }
    std::shared_ptr<Bus> bus;
    SyntheticCamera inner;
};

// One camera with a by-id link; it opens only while plugged in.
class PluggedProvider : public CameraProvider {
public:
    PluggedProvider(std::shared_ptr<Bus> bus, SyntheticScene scene)
        : bus(std::move(bus)), scene(std::move(scene)) {}
    std::vector<std::string> ListCameras() override { return {"Test Camera"}; }
    std::unique_ptr<Camera> Open(int index) override {
        return index == 0 ? OpenPath(stablePath) : nullptr;
    }
    std::string DevicePath(int index) override { return index == 0 ? stablePath : ""; }
    std::unique_ptr<Camera> OpenPath(const std::string& path) override {
        {
            std::unique_lock lock(bus->mutex);
            bus->opened.push_back(path);
            ++bus->insideOpen;
            bus->changed.wait(lock, [this] { return !bus->opensHang; });
            --bus->insideOpen;
        }
        if (!bus->plugged || path != stablePath) return nullptr;
        return std::make_unique<PluggedCamera>(bus, scene);
    }

private:
    std::shared_ptr<Bus> bus;
    SyntheticScene scene;
};

class CameraLossTest : public LoopFixture {
protected:
    ~CameraLossTest() override { session.EndRun(Hooks()); }

    TrackingLoopHooks Hooks() {
        TrackingLoopHooks hooks = RecordingHooks();
        hooks.cameraLostChanged = [this](bool lost) {
            std::lock_guard lock(changesMutex);
            changes.push_back({lost, Clock::now()});
        };
        return hooks;
    }

    struct Change {
        bool lost;
        Clock::time_point at;
    };
    std::vector<Change> Changes() {
        std::lock_guard lock(changesMutex);
        return changes;
    }

    template <typename Condition>
    static bool WaitFor(Condition condition, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (!condition()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    bool HasMessage(const MidiMessage& wanted) const {
        for (const MidiMessage& message : midi->Messages())
            if (message == wanted) return true;
        return false;
    }

    std::shared_ptr<Bus> bus = std::make_shared<Bus>();
    std::mutex changesMutex;
    std::vector<Change> changes;
};

TEST_F(CameraLossTest, AnUnpluggedCameraIsReleasedWithItsNoteAndReopenedByItsPathWhenBack) {
    SelectMode(note);
    noteMode->SetStep(0, 0, {true, 0, 60});
    session.SetCameraProvider(std::make_unique<PluggedProvider>(bus, Squares({SquareAt(80, 60)})));
    ASSERT_TRUE(session.OpenCamera(0).opened);
    ASSERT_TRUE(session.StartWorker(Hooks()));
    const MidiMessage noteOn = *MidiMessage::NoteOn(0, 60, 100);
    const MidiMessage noteOff = *MidiMessage::NoteOff(0, 60, 0);
    ASSERT_TRUE(WaitFor([&] { return HasMessage(noteOn); }, 3s));

    bus->plugged = false;
    const Clock::time_point unplugged = Clock::now();
    ASSERT_TRUE(WaitFor([&] { return session.CameraLost(); }, 4s));
    EXPECT_GE(Clock::now() - unplugged, TrackingLoop::lossTimeout - 100ms);
    EXPECT_TRUE(HasMessage(noteOff)) << "the note held when the camera went stays sounding";
    EXPECT_FALSE(session.HasCamera());

    // Commands land at once while the worker waits to retry.
    const Clock::time_point before = Clock::now();
    session.SwitchMode(incremental);
    session.SwitchMode(note);
    session.SetCsvOutput(false);
    EXPECT_LT(Clock::now() - before, 500ms);

    std::this_thread::sleep_until(unplugged + 5s);
    midi->Clear();
    bus->plugged = true;
    const Clock::time_point replugged = Clock::now();
    ASSERT_TRUE(WaitFor([&] { return !session.CameraLost() && session.HasCamera(); }, 4s));
    EXPECT_LT(Clock::now() - replugged, 3s);
    ASSERT_TRUE(WaitFor([&] { return HasMessage(noteOn); }, 3s)) << "no frame after the return";

    {
        std::lock_guard lock(bus->mutex);
        ASSERT_GE(bus->opened.size(), 3u);  // the first open, a failed retry, the reopen
        for (const std::string& path : bus->opened) EXPECT_EQ(path, stablePath);
    }
    const std::vector<Change> seen = Changes();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].lost);
    EXPECT_FALSE(seen[1].lost);

    // Exit is as prompt as ever.
    const Clock::time_point exitAsked = Clock::now();
    session.EndRun(Hooks());
    EXPECT_LT(Clock::now() - exitAsked, 1s);
}

TEST_F(CameraLossTest, ExitWhileTheCameraIsLostEndsTheRunAtOnceAndNothingIsReopened) {
    session.SetCameraProvider(std::make_unique<PluggedProvider>(bus, Empty()));
    ASSERT_TRUE(session.OpenCamera(0).opened);
    ASSERT_TRUE(session.StartWorker(Hooks()));
    bus->plugged = false;
    ASSERT_TRUE(WaitFor([&] { return session.CameraLost(); }, 4s));

    const Clock::time_point exitAsked = Clock::now();
    session.EndRun(Hooks());
    EXPECT_LT(Clock::now() - exitAsked, 1s);
    bus->plugged = true;
    std::this_thread::sleep_for(TrackingLoop::retryPause + 200ms);
    EXPECT_FALSE(session.HasCamera());
    EXPECT_EQ(events, (std::vector<std::string>{"settings", "destroy window"}));
}

// A device that does not answer its open: the reopen waits on a thread of
// its own, so commands and Exit stay prompt, and the camera it opens when
// it returns at last is dropped.
TEST_F(CameraLossTest, AReopenThatHangsHoldsUpNoCommandAndNotExit) {
    session.SetCameraProvider(std::make_unique<PluggedProvider>(bus, Empty()));
    ASSERT_TRUE(session.OpenCamera(0).opened);
    ASSERT_TRUE(session.StartWorker(Hooks()));
    {
        std::lock_guard lock(bus->mutex);
        bus->opensHang = true;
    }
    bus->plugged = false;
    ASSERT_TRUE(WaitFor([&] { return bus->InsideOpen(); }, 6s));
    bus->plugged = true;

    const int leftBefore = TrackingSession::ThreadsLeftBehind();
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(session.SetCsvOutput(true));
    session.SwitchMode(note);
    session.EndRun(Hooks());
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(TrackingSession::ThreadsLeftBehind(), leftBefore + 1);
    EXPECT_EQ(events, (std::vector<std::string>{"settings", "destroy window"}));

    bus->LiftOpens();
    EXPECT_TRUE(TrackingSession::WaitForThreadsLeftBehind(5s));
    EXPECT_FALSE(session.HasCamera());
}

TEST_F(CameraLossTest, ACameraNotThereAtTheStartIsTriedUntilItIs) {
    session.SetCameraProvider(std::make_unique<PluggedProvider>(bus, Empty()));
    bus->plugged = false;
    ASSERT_FALSE(session.OpenCamera(0).opened);
    session.RetryCamera(session.CameraReopenerFor(0));
    EXPECT_TRUE(session.CameraLost());
    ASSERT_TRUE(session.StartWorker(Hooks()));

    std::this_thread::sleep_for(TrackingLoop::retryPause);
    bus->plugged = true;
    ASSERT_TRUE(WaitFor([&] { return session.HasCamera(); }, 3s));
    EXPECT_FALSE(session.CameraLost());
    std::lock_guard lock(bus->mutex);
    for (const std::string& path : bus->opened) EXPECT_EQ(path, stablePath);
}

}  // namespace
}  // namespace orvex::test
