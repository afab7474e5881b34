// The session's commands against a worker thread that runs the loop. A gated
// camera holds the worker inside a frame to show what a command waits for
// and what it does on its own thread before and after that wait.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include <opencv2/videoio.hpp>

#include "LoopFixture.h"
#include "midi/MidiOutput.h"
#include "outputs/VideoRecorder.h"
#include "support/FileLines.h"
#include "tracking/TrackingSession.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;

// A door the worker's next frame can be held at: a read while the door is
// closed delivers the marked scene, and the frame it starts is held once the
// worker has begun its work, as with slow frame work. The marked scene tells
// that frame's traces apart.
class FrameGate {
public:
    // Camera side: whether this read starts the frame to hold.
    bool MarkRead() {
        std::lock_guard lock(mutex);
        if (closed) held = true;
        return held;
    }
    // Worker side, inside the frame (TrackingLoopHooks::frameBegun).
    void HoldMarkedFrame() {
        std::unique_lock lock(mutex);
        if (!held) return;
        inside = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !closed; });
        inside = false;
        held = false;
    }

    void Close() {
        std::lock_guard lock(mutex);
        closed = true;
    }
    // Until the worker is held inside its frame.
    void WaitInside() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return inside; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        closed = false;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    bool held = false;
    bool inside = false;
};

// A camera whose frames can be held at a FrameGate.
class GatedCamera : public Camera {
public:
    GatedCamera(std::unique_ptr<Camera> inner, FrameGate& door, SyntheticScene marked,
                std::function<void()> onRelease = {})
        : inner(std::move(inner)),
          door(door),
          marked(std::move(marked)),
          onRelease(std::move(onRelease)) {}
    ~GatedCamera() override {
        if (onRelease) onRelease();
    }

    bool Read(cv::Mat& frame) override {
        if (door.MarkRead()) {
            frame = DrawScene(marked, Width(), Height());
            return true;
        }
        return inner->Read(frame);
    }
    int Width() const override { return inner->Width(); }
    int Height() const override { return inner->Height(); }

    void Close() { door.Close(); }
    void WaitInside() { door.WaitInside(); }
    void Open() { door.Open(); }

private:
    std::unique_ptr<Camera> inner;
    FrameGate& door;
    const SyntheticScene marked;
    std::function<void()> onRelease;
};

template <typename T>
bool StillRunning(std::future<T>& command) {
    return command.wait_for(50ms) == std::future_status::timeout;
}

std::unique_ptr<Camera> Synthetic(int width, int height, SyntheticScene scene,
                                  double framesPerSecond = 0) {
    SyntheticCameraOptions options;
    options.width = width;
    options.height = height;
    options.framesPerSecond = framesPerSecond;
    return std::make_unique<SyntheticCamera>(options, StillScene(std::move(scene)));
}

class SessionCommandsTest : public LoopFixture {
protected:
    ~SessionCommandsTest() override {
        door.Open();
        StopWorker();
    }

    // A worker whose end of run touches nothing of this fixture but the
    // scratch directory, which outlives it.
    void StartWorker() {
        TrackingLoopHooks hooks;
        hooks.saveSettings = [this](const Settings& settings) {
            SaveSettingsFile(settings, directory.Prefix());
        };
        hooks.destroyWindow = [this] { workerDone.set_value(); };
        hooks.frameBegun = [this] {
            workerThread = std::this_thread::get_id();
            door.HoldMarkedFrame();
        };
        ASSERT_TRUE(session.StartWorker(hooks));
    }

    void StopWorker() {
        if (!session.WorkerStarted() || stopped) return;
        stopped = true;
        session.RequestStop();
        workerDone.get_future().wait();
    }

    // The worker's camera, gated; scene on every frame but the held one.
    GatedCamera& UseGatedCamera(SyntheticScene scene, std::function<void()> onRelease = {},
                                double framesPerSecond = 0) {
        auto camera = std::make_unique<GatedCamera>(
            Synthetic(sceneWidth, sceneHeight, std::move(scene), framesPerSecond), door,
            Squares({SquareAt(80, 60)}), std::move(onRelease));
        gate = camera.get();
        session.UseCamera(std::move(camera));
        return *gate;
    }

    // Waits for count frames that the worker began after the call. The first
    // frame handed over after the call may have been begun before it (the
    // hand-off comes after the frame lets go of the mutex), so it is skipped.
    DisplayFrame NextFrames(int count = 1) {
        DisplayFrame frame;
        state.HandOff().Take(frame);
        for (int i = 0; i < count + 1; ++i) {
            while (!state.HandOff().Take(frame)) std::this_thread::sleep_for(1ms);
        }
        return frame;
    }

    // Holds the worker inside a frame until the gate opens again.
    void HoldTheWorkerInAFrame() {
        gate->Close();
        gate->WaitInside();
    }

    // Whether the calling thread is not the worker: files and devices are
    // opened and finished off it.
    bool OffTheWorker() const { return std::this_thread::get_id() != workerThread.load(); }

    // Declared before the session's worker is stopped, so it outlives it.
    FrameGate door;
    std::atomic<std::thread::id> workerThread{};
    GatedCamera* gate = nullptr;
    std::promise<void> workerDone;
    bool stopped = false;
};

TEST_F(SessionCommandsTest, CameraChangesEndTheRecordingAndOpenAndReleaseOffTheWorker) {
    std::promise<bool> oldReleasedFree;
    UseGatedCamera(Squares({SquareAt(160, 120)}),
                   [&] { oldReleasedFree.set_value(OffTheWorker()); });
    StartWorker();
    const std::string path = directory.Prefix() + "video000.avi";
    ASSERT_TRUE(session.StartRecording(path));
    NextFrames(3);

    // A camera handed over whole: the recording of the old size ends complete.
    const TrackingSession::CameraChange change =
        session.UseCamera(Synthetic(160, 120, Squares({SquareAt(40, 30)})));
    EXPECT_TRUE(change.opened);
    EXPECT_TRUE(change.recording.stopped);
    gate = nullptr;
    // The worker may be inside a read of the old camera; then it lets go of
    // the camera, last, when the read returns.
    std::future<bool> oldReleased = oldReleasedFree.get_future();
    ASSERT_EQ(oldReleased.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(oldReleased.get());
    EXPECT_FALSE(state.Recording());
    EXPECT_GE(FramesIn(path), 3);
    EXPECT_EQ(NextFrames().picture.size(), cv::Size(160, 120));
    EXPECT_EQ(state.ImageWidth(), 160);

    // A camera by index: opened off the worker, after the old one went.
    bool openedFree = false;
    session.SetCameraProvider(
        std::make_unique<SyntheticCameraProvider>(std::vector<SyntheticCameraProvider::Entry>{
            {"Wide", [&] {
                 openedFree = OffTheWorker();
                 return Synthetic(320, 240, Squares({SquareAt(160, 120)}));
             }}}));
    ASSERT_EQ(session.ListCameras(), (std::vector<std::string>{"Wide"}));
    EXPECT_TRUE(session.OpenCamera(0).opened);
    EXPECT_TRUE(openedFree);
    EXPECT_EQ(NextFrames().picture.size(), cv::Size(320, 240));

    // An index that opens nothing leaves no camera.
    const TrackingSession::CameraChange missing = session.OpenCamera(3);
    EXPECT_FALSE(missing.opened);
    EXPECT_FALSE(missing.recording.stopped);
    EXPECT_FALSE(session.HasCamera());
    EXPECT_EQ(state.ImageWidth(), 0);
    EXPECT_EQ(state.ImageHeight(), 0);
}

TEST_F(SessionCommandsTest, StopRecordingWaitsOutTheFrameInProgressAndCompletesTheFile) {
    UseGatedCamera(Squares({SquareAt(160, 120)}));
    StartWorker();
    const std::string path = directory.Prefix() + "video000.avi";
    ASSERT_TRUE(session.StartRecording(path));
    NextFrames(2);

    HoldTheWorkerInAFrame();
    auto stop = std::async(std::launch::async, [this] { return session.StopRecording(); });
    EXPECT_TRUE(StillRunning(stop));
    gate->Open();
    EXPECT_TRUE(stop.get().stopped);
    EXPECT_EQ(state.RecorderSlot(), nullptr);
    const int frames = FramesIn(path);
    EXPECT_GE(frames, 2);
    NextFrames(2);
    EXPECT_EQ(FramesIn(path), frames);
    EXPECT_FALSE(session.StopRecording().stopped);
}

// A recording whose file went away while it ran is reported as not written,
// whether Stop or a change of camera ends it, with the file's name for the
// window's message.
TEST_F(SessionCommandsTest, ARecordingThatCouldNotBeWrittenIsReportedHoweverItEnds) {
    for (const bool byCameraChange : {false, true}) {
        SCOPED_TRACE(byCameraChange ? "camera change" : "stop");
        UseCamera({Squares({SquareAt(160, 120)})});
        const std::string path = directory.Prefix() + "video000.avi";
        ASSERT_TRUE(session.StartRecording(path));
        state.RecorderSlot()->WriteFrame(cv::Mat(240, 320, CV_8UC3, cv::Scalar::all(255)));
        std::filesystem::remove(path);
        const TrackingSession::RecordingEnd end =
            byCameraChange ? session.UseCamera(nullptr).recording : session.StopRecording();
        EXPECT_TRUE(end.stopped);
        EXPECT_FALSE(end.written);
        EXPECT_EQ(end.fileName, "video000.avi");
    }
    // A recording that went well says so.
    UseCamera({Squares({SquareAt(160, 120)})});
    ASSERT_TRUE(session.StartRecording(directory.Prefix() + "video001.avi"));
    state.RecorderSlot()->WriteFrame(cv::Mat(240, 320, CV_8UC3, cv::Scalar::all(255)));
    EXPECT_TRUE(session.UseCamera(nullptr).recording.written);
}

// The Play menu's choice reaches the recording: in real time the file's rate
// comes from its frames over the time it ran, otherwise it is the classic one.
TEST_F(SessionCommandsTest, ARecordingTakesRealTimeFromThePlaySettings) {
    UseCamera({Squares({SquareAt(160, 120)})});
    for (const bool realTime : {false, true}) {
        SCOPED_TRACE(realTime ? "real time" : "classic");
        state.UpdatePlay([realTime](PlaySettings& play) { play.recordInRealTime = realTime; });
        const std::string path = directory.Prefix() + (realTime ? "real.avi" : "classic.avi");
        const auto before = std::chrono::steady_clock::now();
        ASSERT_TRUE(session.StartRecording(path));
        const int frames = 6;
        for (int i = 0; i < frames; ++i) {
            state.RecorderSlot()->WriteFrame(cv::Mat(240, 320, CV_8UC3, cv::Scalar::all(255)));
        }
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(session.StopRecording().written);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - before;
        const double fps = cv::VideoCapture(path).get(cv::CAP_PROP_FPS);
        if (realTime) {
            EXPECT_GE(frames / fps, 0.3 - 0.01) << fps;
            EXPECT_LE(frames / fps, elapsed.count() + 0.01) << fps;
        } else {
            EXPECT_EQ(fps, VideoRecorder::framesPerSecond);
        }
    }
}

// Stop returns only once the frame under way is in the file and the file
// is finished: its last frame is the one the worker was held in.
TEST_F(SessionCommandsTest, StopRecordingReturnsOnceTheLastFrameIsInTheFinishedFile) {
    UseGatedCamera(Squares({SquareAt(160, 120)}));
    StartWorker();
    const std::string path = directory.Prefix() + "video000.avi";
    ASSERT_TRUE(session.StartRecording(path));
    NextFrames(2);

    HoldTheWorkerInAFrame();
    auto stop = std::async(std::launch::async, [this] { return session.StopRecording(); });
    EXPECT_TRUE(StillRunning(stop));
    EXPECT_TRUE(state.Recording());  // the frame under way is written whole
    gate->Open();
    EXPECT_TRUE(stop.get().written);
    EXPECT_FALSE(state.Recording());

    cv::VideoCapture video(path);
    cv::Mat last;
    for (cv::Mat frame; video.read(frame);) last = frame.clone();
    ASSERT_FALSE(last.empty());
    // The marked scene's square, not the usual one.
    EXPECT_GT(cv::mean(last(SquareAt(80, 60)))[0], 200);
    EXPECT_LT(cv::mean(last(SquareAt(160, 120)))[0], 50);
}

TEST_F(SessionCommandsTest, OutputCsvStartsANewFileThatNoFrameBegunBeforeTheClickWritesTo) {
    const std::string path = directory.Prefix() + "result.csv";
    // Paced, so that the new file's rows stay shorter than the old file: a
    // late row written at the old file's offset would show, not be overwritten.
    UseGatedCamera(Squares({SquareAt(240, 180)}), {}, 25);
    StartWorker();
    EXPECT_TRUE(session.SetCsvOutput(true));
    NextFrames(8);
    const std::vector<std::string> before = ReadLines(path);
    ASSERT_GE(before.size(), 7u);
    const std::string steadyRow = before.front();

    // A frame of the marked scene is under way when the box is checked again.
    HoldTheWorkerInAFrame();
    auto check = std::async(std::launch::async, [this] { return session.SetCsvOutput(true); });
    EXPECT_TRUE(StillRunning(check));
    // The new file is made before the command waits for the frame.
    EXPECT_TRUE(ReadLines(path).empty());
    gate->Open();
    EXPECT_TRUE(check.get());
    NextFrames(2);
    const std::vector<std::string> after = ReadLines(path);
    ASSERT_FALSE(after.empty());
    EXPECT_LT(after.size(), before.size());
    for (const std::string& row : after) EXPECT_EQ(row, steadyRow);

    EXPECT_FALSE(session.SetCsvOutput(false));
    const std::size_t rowsWhenOff = ReadLines(path).size();
    NextFrames(2);
    EXPECT_EQ(ReadLines(path).size(), rowsWhenOff);
}

TEST_F(SessionCommandsTest, ModeSwitchHandsTheNextFramesToTheNewMode) {
    noteMode->SetStep(0, 0, {true, 0, 60});
    UseGatedCamera(Squares({SquareAt(80, 60)}));
    incrementalMode->SetRangeEnd(1, 100);
    StartWorker();
    NextFrames(2);
    EXPECT_TRUE(midi->Messages().empty());  // nothing enabled in the incremental mode

    Mode& note = session.SwitchMode(HeadlessRig::note);
    EXPECT_EQ(&note, state.Modes()[HeadlessRig::note].get());
    const FrameSettings settings = state.Snapshot();
    EXPECT_EQ(settings.regionCount, note.RegionCount());
    EXPECT_EQ(settings.objectCount, note.ObjectCount());
    EXPECT_EQ(settings.ranges, note.GetRanges());
    EXPECT_EQ(incrementalMode->GetRanges()[1], 100);  // kept for the way back
    NextFrames(2);
    EXPECT_EQ(midi->Messages(), (std::vector<MidiMessage>{{0x90, 60, 100}}));
}

// A switch waits for the worker's next turn and lands there, before its
// frame; this thread plays the worker and steps the loop itself.
TEST_F(SessionCommandsTest, ModeSwitchWaitsForTheWorkersTurnAndLandsBetweenTwoFrames) {
    UseCamera({Empty()});
    TrackingLoop loop = LoopOver(session, {});
    state.Commands().Open();  // as the worker's start does
    auto change = std::async(std::launch::async, [this] { return &session.SwitchMode(note); });
    EXPECT_TRUE(StillRunning(change));
    EXPECT_EQ(state.CurrentModeIndex(), incremental);
    state.LastValues()[1] = 50;
    while (change.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ASSERT_EQ(loop.RunIteration(), TrackingLoop::Outcome::Processed);
    }
    EXPECT_EQ(change.get(), state.Modes()[note].get());
    EXPECT_EQ(state.CurrentModeIndex(), note);
    EXPECT_EQ(state.LastValues(), FreshLastZ());
    state.Commands().Close();
}

TEST_F(SessionCommandsTest, PresetLoadAndInitLandBetweenTwoFrames) {
    incrementalMode->SetRow(AxisX, 0, {true, 3, 20, false});
    ASSERT_TRUE(state.Modes()[incremental]->SavePreset("take"));
    UseGatedCamera(Empty());
    StartWorker();
    NextFrames(1);

    struct Case {
        const char* name;
        std::function<bool()> command;
    };
    const Case cases[] = {
        {"init",
         [this] {
             session.ResetMode();
             return true;
         }},
        {"load", [&] { return session.LoadPreset("take"); }},
    };
    for (const Case& command : cases) {
        SCOPED_TRACE(command.name);
        HoldTheWorkerInAFrame();
        auto run = std::async(std::launch::async, command.command);
        EXPECT_TRUE(StillRunning(run));
        gate->Open();
        EXPECT_TRUE(run.get());
        NextFrames(1);
    }
    EXPECT_EQ(incrementalMode->Row(AxisX, 0).channel, 3);
    EXPECT_FALSE(session.LoadPreset("a/b"));
}

TEST_F(SessionCommandsTest, MidiReopenAndCloseWaitForTheFrameInProgressAndAFailureIsReportedAfter) {
    UseGatedCamera(Empty());
    StartWorker();
    NextFrames(1);
    midi->Clear();

    HoldTheWorkerInAFrame();
    auto reopen = std::async(std::launch::async, [this] { return session.OpenMidiOutput(0); });
    EXPECT_TRUE(StillRunning(reopen));
    // The frame's sends still reach the old port.
    SendNoteOn(state.MidiSlot()->Port(), 0, 60, 100);
    SendNoteOff(state.MidiSlot()->Port(), 0, 60, 0);
    EXPECT_TRUE(midi->Calls().empty());
    gate->Open();
    EXPECT_TRUE(reopen.get());
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close", "open 0"}));
    EXPECT_EQ(midi->Messages().at(0), (MidiMessage{0x90, 60, 100}));
    EXPECT_EQ(midi->Messages().at(1), (MidiMessage{0x80, 60, 0}));

    // Closing waits for a frame in the same way.
    HoldTheWorkerInAFrame();
    midi->Clear();
    auto close = std::async(std::launch::async, [this] { session.CloseMidiOutput(); });
    EXPECT_TRUE(StillRunning(close));
    EXPECT_TRUE(midi->Calls().empty());
    gate->Open();
    close.get();
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close"}));
    EXPECT_EQ(midi->OpenIndex(), -1);

    // The error box comes on the calling thread, once the worker runs again.
    bool reportedOffTheWorker = false;
    state.MidiSlot()->SetOpenFailureHandler([&] { reportedOffTheWorker = OffTheWorker(); });
    midi->FailOpen(0);
    EXPECT_FALSE(session.OpenMidiOutput(0));
    EXPECT_TRUE(reportedOffTheWorker);
    EXPECT_EQ(state.MidiSlot()->midiDeviceIndex, 0);
}

// A saved output missing at start-up is opened once it is listed, quietly,
// and tried again while it cannot be opened; one that goes away is waited
// for in the same way. Refresh opens the chosen output again.
TEST_F(SessionCommandsTest, OutputsThatComeLateAreOpenedWithoutAClick) {
    MidiOutput& output = *state.MidiSlot();
    output.EnumerateMidiOutputs();
    output.ChooseSavedDevice("Late Synth");
    ASSERT_TRUE(session.OpenMidiOutput(output.midiDeviceIndex));  // the stand-in
    int reports = 0;
    output.SetOpenFailureHandler([&] { ++reports; });
    session.WatchMidiOutputs(std::make_unique<RecordingMidiBackend>(midi), 20ms);
    const auto followed = [this] {
        for (int i = 0; i < 300; ++i) {
            if (session.FollowMidiOutputs()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    };
    followed();  // the first listing, the same as at start-up

    midi->SetOutputs({"Recorder", "Late Synth"});
    midi->FailOpen(1);
    EXPECT_TRUE(followed());  // listed again, but not yet opened
    EXPECT_EQ(output.ReturnedDevice(), 1);
    midi->SetOutputs({"Recorder", "Late Synth"});  // it can be opened now
    EXPECT_TRUE(followed());
    EXPECT_EQ(midi->OpenIndex(), 1);
    EXPECT_EQ(output.midiDeviceIndex, 1);
    EXPECT_EQ(output.ChosenDeviceName(), "Late Synth");
    EXPECT_EQ(reports, 0);

    midi->SetOutputs({"Recorder"});
    EXPECT_TRUE(followed());
    EXPECT_EQ(output.ChosenDeviceName(), "Late Synth");
    midi->SetOutputs({"Late Synth", "Recorder"});
    EXPECT_TRUE(followed());
    EXPECT_EQ(midi->OpenIndex(), 0);
    EXPECT_EQ(output.midiDeviceIndex, 0);

    midi->Clear();
    EXPECT_TRUE(session.RefreshMidiOutputs());
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close", "open 0"}));

    session.RequestStop();  // the end of the run: nothing opens any more
    midi->SetOutputs({"Recorder", "Late Synth"});
    std::this_thread::sleep_for(60ms);
    EXPECT_FALSE(session.FollowMidiOutputs());
}

TEST_F(SessionCommandsTest, StopEndsTheWorkerWhichReleasesEveryDevice) {
    noteMode->SetStep(0, 0, {true, 0, 60});
    session.SwitchMode(note);
    UseGatedCamera(Squares({SquareAt(80, 60)}));
    StartWorker();
    ASSERT_TRUE(session.StartRecording(directory.Prefix() + "video000.avi"));
    NextFrames(2);
    gate = nullptr;  // released by the worker

    StopWorker();
    EXPECT_EQ(state.CameraSlot(), nullptr);
    EXPECT_EQ(state.RecorderSlot(), nullptr);
    EXPECT_GE(FramesIn(directory.Prefix() + "video000.avi"), 2);
    EXPECT_EQ(midi->OpenIndex(), -1);
    const std::vector<MidiMessage> sent = midi->Messages();
    EXPECT_NE(std::find(sent.begin(), sent.end(), MidiMessage{0x80, 60, 0}), sent.end());
    // The window's own shutdown is not run a second time.
    session.ShutDownWithoutWorker({});
    EXPECT_EQ(midi->Calls().back(), "close");
}

TEST_F(SessionCommandsTest, WithoutAWorkerTheShutdownRunsOnTheCallingThreadOnce) {
    UseCamera({Empty()});
    int saves = 0;
    TrackingLoopHooks hooks;
    hooks.saveSettings = [&](const Settings&) { ++saves; };
    session.RequestStop();
    session.ShutDownWithoutWorker(hooks);
    session.ShutDownWithoutWorker(hooks);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(state.CameraSlot(), nullptr);
    EXPECT_EQ(midi->OpenIndex(), -1);
}

}  // namespace
}  // namespace orvex::test
