/*
 * Tests TrackingLoop either one iteration at a time through RunIteration and RunFrames, or on its
 * own worker thread through Start, over LoopFixture's synthetic cameras, MIDI recorder and hooks.
 * Small test modes and cameras record how the loop calls and releases them. The checks cover the
 * MIDI each mode sends and the frames and axis values put into the hand-off. They also cover
 * recording and CSV output gated by the state's flags, and the order of shutdown: MIDI silenced
 * and closed, video finished, camera released, settings saved, window asked to go.
 */
#include "tracking/TrackingLoop.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "LoopFixture.h"
#include "outputs/VideoRecorder.h"
#include "settings/SettingsFile.h"
#include "support/FileLines.h"

namespace orvex::test {
namespace {

using Outcome = TrackingLoop::Outcome;

// A mode that only remembers how it was called.
class RecordingMode : public Mode {
public:
    // One Process call. The defaulted equality lets a test compare a whole call list with
    // EXPECT_EQ.
    struct Call {
        int region, x, y, z;
        bool operator==(const Call&) const = default;
    };

    // The region and object counts go to the Mode base; the other base arguments are fixed.
    RecordingMode(int regionCount, int objectCount)
        : Mode("Recording", "recording", nullptr, regionCount, objectCount, {false, false, false},
               "") {}

    // Only Process is recorded; the other overrides do nothing, so the list shows the loop's
    // Process calls alone.
    void Process(int region, int x, int y, int z) override { calls.push_back({region, x, y, z}); }
    void Reset() override {}
    void StopNotes() override {}
    void WritePresetSection(std::ostream&) const override {}
    void ReadPresetLine(const std::string&) override {}

    std::vector<Call> calls;
};

// A mode whose Process takes a while and notes whether the current mode
// changed while it ran.
class SwitchWatchingMode : public Mode {
public:
    // Holds a reference to the state, which must outlive the mode.
    explicit SwitchWatchingMode(const TrackingState& state)
        : Mode("Watching", "watching", nullptr, 1, 1, {false, false, false}, ""), state(state) {}

    // Reads the current mode index, sleeps 200 µs and reads it again. A difference means a switch
    // landed while this Process ran; the sleep widens the window in which such a switch would be
    // caught.
    void Process(int, int, int, int) override {
        const int current = state.CurrentModeIndex();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (state.CurrentModeIndex() != current) switchedInside = true;
        ++calls;
    }
    void Reset() override {}
    void StopNotes() override {}
    void WritePresetSection(std::ostream&) const override {}
    void ReadPresetLine(const std::string&) override {}

    // Atomic because the worker thread writes these while the test thread reads them.
    std::atomic<int> calls{0};
    std::atomic<bool> switchedInside{false};

private:
    const TrackingState& state;
};

// Sorts a copy so that two message lists compare equal whatever order the messages were sent in.
std::vector<MidiMessage> Sorted(std::vector<MidiMessage> messages) {
    std::sort(messages.begin(), messages.end());
    return messages;
}

class TrackingLoopTest : public LoopFixture {};

// Reports its own release (and counts its frames) so that a test can tell
// what happened to it after the loop has let it go.
class ObservedCamera : public Camera {
public:
    // reads is optional. When given, every Read increments the counter it points to, so the
    // counter must outlive the camera.
    ObservedCamera(std::shared_ptr<Camera> camera, std::function<void()> onRelease,
                   int* reads = nullptr)
        : camera(std::move(camera)), onRelease(std::move(onRelease)), reads(reads) {}
    // onRelease runs in the destructor, so the callback sees the state at the very moment the loop
    // lets the camera go.
    ~ObservedCamera() override { onRelease(); }
    bool Read(cv::Mat& frame) override {
        if (reads) ++*reads;
        return camera->Read(frame);
    }
    int Width() const override { return camera->Width(); }
    int Height() const override { return camera->Height(); }

private:
    std::shared_ptr<Camera> camera;
    std::function<void()> onRelease;
    int* reads;
};

TEST_F(TrackingLoopTest, IncrementalModeHoldsItsNoteWhileTheObjectStaysAndReleasesItOnce) {
    // X plays its value as a note, Y sends controller 7 on channel 2.
    incrementalMode->SetRow(AxisX, 0, {true, 0, -1, false});
    // The second field is the zero-based channel: 1 gives the control change status 0xB1 expected
    // below.
    incrementalMode->SetRow(AxisY, 0, {true, 1, 7, false});
    UseCamera({Squares({SquareAt(160, 60)}), Squares({SquareAt(160, 60)}), Empty(), Empty()});
    TrackingLoop loop = LoopOver(session, RecordingHooks());

    RunFrames(loop, 4);

    // Centre (160, 60) of 320 x 240 on 0..127: X 64, Y 32.
    const std::vector<MidiMessage> expected{
        {0x90, 64, 100},  // first frame: the note starts
        {0xB1, 7, 32},    // and Y is sent
        {0xB1, 7, 32},    // second frame: same note held, Y sent again
        {0x80, 64, 0},    // third frame: the object is gone, the note stops
    };                    // fourth frame: still empty, nothing more
    EXPECT_EQ(midi->Messages(), expected);
}

TEST_F(TrackingLoopTest, NoteModePlaysEachOccupiedQuadrantAndReleasesItWhenEmptied) {
    SelectMode(note);
    noteMode->SetStep(0, 0, {true, 0, 60});
    // SetStep takes a zero-based quadrant, so steps 0 and 2 are quadrants 1 and 3. Channels 0 and
    // 1 give note-on statuses 0x90 and 0x91.
    noteMode->SetStep(2, 0, {true, 1, 64});
    // Top left is quadrant 1, bottom right quadrant 3.
    const SyntheticScene two = Squares({SquareAt(80, 60), SquareAt(240, 180)});
    UseCamera({two, two, Empty(), Empty()});
    TrackingLoop loop = LoopOver(session, RecordingHooks());

    // Two frames with both squares start each note once; the held second frame sends nothing new.
    RunFrames(loop, 2);
    EXPECT_EQ(Sorted(midi->Messages()), Sorted({{0x90, 60, 100}, {0x91, 64, 100}}));
    midi->Clear();

    // The two empty frames release each note once.
    RunFrames(loop, 2);
    EXPECT_EQ(Sorted(midi->Messages()), Sorted({{0x80, 60, 0}, {0x81, 64, 0}}));
}

TEST_F(TrackingLoopTest, TheCurrentModeIsCalledWithEmptiedRegionsOnce) {
    auto recorder = std::make_unique<RecordingMode>(2, 1);
    RecordingMode& mode = *recorder;
    state.Modes().push_back(std::move(recorder));
    // Index 2 must be the mode just appended for its calls to reach the list checked below.
    SelectMode(2);
    // Left half is region 1; region 2 stays empty throughout.
    const SyntheticScene left = Squares({SquareAt(80, 120)});
    UseCamera({left, left, Empty(), Empty(), left, left});
    TrackingLoop loop = LoopOver(session, RecordingHooks());

    RunFrames(loop, 4);
    // Centre (80, 120) scaled over the whole 320 x 240 frame to 0..127 gives x 32 and y 64. An
    // emptied region is reported as 0, 0 with Z -1.
    const RecordingMode::Call object{1, 32, 64, 4};
    const RecordingMode::Call emptied{1, 0, 0, -1};
    // Four of the six scenes are run: two calls for the square, one emptied call on the first
    // empty frame and none on the second. Region 2 is never called because it never held an
    // object.
    EXPECT_EQ(mode.calls, (std::vector<RecordingMode::Call>{object, object, emptied}));

    // With MIDI output off every detected object is reported as nothing, on
    // every frame.
    mode.calls.clear();
    // The last two scenes hold the left square, yet with MIDI output off each frame reports the
    // region as emptied.
    state.SetOutputMidi(false);
    RunFrames(loop, 2);
    EXPECT_EQ(mode.calls, (std::vector<RecordingMode::Call>{emptied, emptied}));
}

// A mode switch runs on the worker between two frames: no frame's Process
// is under way while the current mode changes, and once SwitchMode has
// returned the mode switched from is not called again.
TEST_F(TrackingLoopTest, NoFramesProcessInterleavesWithAModeSwitch) {
    std::vector<SwitchWatchingMode*> watching;
    for (int i = 0; i < 2; ++i) {
        auto mode = std::make_unique<SwitchWatchingMode>(state);
        watching.push_back(mode.get());
        state.Modes().push_back(std::move(mode));
    }
    // The two watching modes were appended after the two modes already in the list, at indices 2
    // and 3.
    const int first = 2;
    SelectMode(first);
    UseCamera({Squares({SquareAt(160, 120)})});
    std::promise<void> ended;
    TrackingLoopHooks hooks = RecordingHooks();
    hooks.destroyWindow = [&] { ended.set_value(); };
    TrackingLoop loop = LoopOver(session, hooks);
    ASSERT_TRUE(loop.Start());

    DisplayFrame frame;
    for (int round = 0; round < 20; ++round) {
        // The target alternates 3, 2, 3, ... starting from round 0.
        const int target = first + (round + 1) % 2;
        session.SwitchMode(target);
        // The mode being switched away from: target 3 gives watching[0] (index 2), and target 2
        // gives watching[1].
        const SwitchWatchingMode& left = *watching[static_cast<std::size_t>(1 - (target - first))];
        // The count at the moment SwitchMode returned; it must not grow afterwards.
        const int callsAtSwitch = left.calls;
        // Two frames handed over after the switch: the second began after it.
        for (int shown = 0; shown < 2; ++shown) {
            while (!state.HandOff().Take(frame))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Two hand-offs after the switch guarantee that a whole frame began after it, and the old
        // mode still got no call.
        EXPECT_EQ(left.calls, callsAtSwitch);
    }
    // The replaced destroyWindow hook fulfils the promise, so the wait returns once the worker has
    // finished its shutdown.
    loop.RequestStop();
    ended.get_future().wait();
    for (const SwitchWatchingMode* mode : watching) {
        // Each mode ran at least once, and neither ever saw the index change inside its own
        // Process.
        EXPECT_GT(mode->calls, 0);
        EXPECT_FALSE(mode->switchedInside);
    }
}

TEST_F(TrackingLoopTest, NoCameraAndNoFrameAreIdleTurns) {
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    // With no camera in the slot the iteration reports NoCamera.
    EXPECT_EQ(loop.RunIteration(), Outcome::NoCamera);

    UseCamera({Empty()}, 1);
    EXPECT_EQ(loop.RunIteration(), Outcome::Processed);
    // The second read yields no frame. The first frame stays pending in the hand-off because
    // nothing took it.
    EXPECT_EQ(loop.RunIteration(), Outcome::NoFrame);
    EXPECT_TRUE(state.HandOff().Pending());
}

// A camera breaking its promise of 8-bit BGR frames.
class OddFrameCamera : public Camera {
public:
    explicit OddFrameCamera(int type) : type(type) {}
    bool Read(cv::Mat& frame) override {
        // Every pixel is 255 in the given type, so only the type differs from a frame the loop
        // accepts.
        frame = cv::Mat(sceneHeight, sceneWidth, type, cv::Scalar::all(255));
        return true;
    }
    int Width() const override { return sceneWidth; }
    int Height() const override { return sceneHeight; }

private:
    int type;
};

TEST_F(TrackingLoopTest, AFrameThatIsNotBgrIsSkipped) {
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    // Single-channel, four-channel and 16-bit three-channel frames are each rejected.
    for (const int type : {CV_8UC1, CV_8UC4, CV_16UC3}) {
        state.CameraSlot() = std::make_unique<OddFrameCamera>(type);
        EXPECT_EQ(loop.RunIteration(), Outcome::NoFrame) << type;
    }
    // None of the rejected frames reached the hand-off.
    EXPECT_FALSE(state.HandOff().Pending());
}

TEST_F(TrackingLoopTest, TheHandOffCarriesThePictureAndTheAxisPanelValues) {
    UseCamera({Squares({SquareAt(160, 60)}), Empty()});
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    DisplayFrame frame;

    RunFrames(loop, 1);
    ASSERT_TRUE(state.HandOff().Take(frame));
    EXPECT_EQ(frame.picture.size(), cv::Size(sceneWidth, sceneHeight));
    // at takes row then column, so (55, 155) is y 55, x 155, inside the square centred at (160,
    // 60); (30, 30) is background.
    EXPECT_EQ(frame.picture.at<cv::Vec3b>(55, 155), cv::Vec3b(255, 255, 255));  // the square
    EXPECT_EQ(frame.picture.at<cv::Vec3b>(30, 30), cv::Vec3b(0, 0, 0));         // the background
    EXPECT_EQ(frame.axisValues, (AxisValues{64, 32, 4}));

    // An empty frame: 0, 0 and -1.
    RunFrames(loop, 1);
    ASSERT_TRUE(state.HandOff().Take(frame));
    EXPECT_EQ(frame.axisValues, (AxisValues{0, 0, -1}));

    // The note mode shows the number of objects on Z; the mask is shown
    // instead of the camera picture while showThresholdImage is set.
    SelectMode(note);
    state.SetShowThresholdImage(true);
    UseCamera({Squares({SquareAt(80, 60), SquareAt(240, 180), SquareAt(80, 180)})});
    RunFrames(loop, 1);
    ASSERT_TRUE(state.HandOff().Take(frame));
    // Three squares give Z 3.
    EXPECT_EQ(frame.axisValues, (AxisValues{0, 0, 3}));
    // In the mask the background pixel is white and a pixel inside the square at (80, 60) is
    // black, the reverse of the camera picture above.
    EXPECT_EQ(frame.picture.at<cv::Vec3b>(30, 30), cv::Vec3b(255, 255, 255));
    EXPECT_EQ(frame.picture.at<cv::Vec3b>(55, 75), cv::Vec3b(0, 0, 0));
}

TEST_F(TrackingLoopTest, RecordingWritesEveryShownFrameWhileSet) {
    UseCamera({Squares({SquareAt(160, 120)})});
    auto recorder = std::make_unique<VideoRecorder>();
    const std::string path = directory.Prefix() + "video000.avi";
    ASSERT_TRUE(recorder->Start(path, cv::Size(sceneWidth, sceneHeight)));
    VideoRecorder& video = *recorder;
    state.RecorderSlot() = std::move(recorder);
    TrackingLoop loop = LoopOver(session, RecordingHooks());

    state.SetRecording(true);
    RunFrames(loop, 3);
    EXPECT_EQ(video.FramesWritten(), 3u);

    state.SetRecording(false);
    RunFrames(loop, 2);
    // Frames run with Recording cleared are not written.
    EXPECT_EQ(video.FramesWritten(), 3u);

    // Recording set without a writer (a failed start) writes nowhere.
    state.SetRecording(true);
    state.RecorderSlot().reset();
    RunFrames(loop, 1);
    // The frame runs without a writer, and the file keeps the data written before.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(TrackingLoopTest, InstallAndTakeRecorderSwitchRecordingWithTheRecorder) {
    UseCamera({Squares({SquareAt(160, 120)})});
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    state.SetRecording(true);
    // TakeRecorder on an empty slot returns null and still clears Recording, which was set.
    EXPECT_EQ(state.TakeRecorder(), nullptr);  // a failed start left no recorder
    EXPECT_FALSE(state.Recording());

    auto recorder = std::make_unique<VideoRecorder>();
    const std::string path = directory.Prefix() + "video000.avi";
    ASSERT_TRUE(recorder->Start(path, cv::Size(sceneWidth, sceneHeight)));
    // InstallRecorder returns the recorder it replaced, null here, and sets Recording.
    EXPECT_EQ(state.InstallRecorder(std::move(recorder)), nullptr);
    EXPECT_TRUE(state.Recording());
    RunFrames(loop, 2);

    std::unique_ptr<VideoRecorder> taken = state.TakeRecorder();
    ASSERT_NE(taken, nullptr);
    // Stop finishes the file so that OpenCV can read it back.
    taken->Stop();
    EXPECT_FALSE(state.Recording());
    EXPECT_EQ(state.RecorderSlot(), nullptr);
    // Completed: the file reads back with both frames.
    cv::VideoCapture video(path);
    ASSERT_TRUE(video.isOpened());
    int frames = 0;
    for (cv::Mat frame; video.read(frame);) ++frames;
    EXPECT_EQ(frames, 2);
}

TEST_F(TrackingLoopTest, CsvRowsAreWrittenOnlyWhileOutputCsvIsSet) {
    const std::string path = state.CsvLogSlot()->Path();
    ASSERT_TRUE(state.CsvLogSlot()->Open());
    const SyntheticScene one = Squares({SquareAt(160, 60)});
    UseCamera({one, Empty(), one});
    TrackingLoop loop = LoopOver(session, RecordingHooks());

    state.SetOutputCsv(true);
    RunFrames(loop, 3);  // the empty frame's only entry has Z -1: no row
    state.SetOutputCsv(false);
    RunFrames(loop, 1);
    // Only the two frames with a square wrote a row; the frame after CSV output went off wrote
    // none.
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"980,64,32,4", "980,64,32,4"}));

    // The note mode lists the empty regions after the object.
    ASSERT_TRUE(state.CsvLogSlot()->Open());
    SelectMode(note);
    state.SetOutputCsv(true);
    UseCamera({Squares({SquareAt(240, 180)})});
    RunFrames(loop, 1);
    // The object at (240, 180) gives 96, 96 and Z 4, followed by the three empty regions as 0, 0,
    // -1 each.
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"980,96,96,4,0,0,-1,0,0,-1"}));
}

TEST_F(TrackingLoopTest, ShutdownSilencesMidiCompletesTheVideoReleasesTheCameraSavesThenCloses) {
    // A note sounding and a video being recorded when the window is closed.
    SelectMode(note);
    noteMode->SetStep(0, 0, {true, 0, 60});
    UseCamera({Squares({SquareAt(80, 60)})});
    // Wraps the fixture's camera. On release it records whether the MIDI port is already closed
    // (OpenIndex below 0) and whether the recorder is gone with Recording cleared.
    state.CameraSlot() = std::make_unique<ObservedCamera>(std::move(state.CameraSlot()), [this] {
        const bool midiClosed = midi->OpenIndex() < 0;
        const bool videoDone = state.RecorderSlot() == nullptr && !state.Recording();
        events.push_back(std::string("camera released") + (midiClosed ? ", MIDI closed" : "") +
                         (videoDone ? ", video done" : ""));
    });
    const std::string videoPath = directory.Prefix() + "video000.avi";
    state.RecorderSlot() = std::make_unique<VideoRecorder>();
    ASSERT_TRUE(state.RecorderSlot()->Start(videoPath, cv::Size(sceneWidth, sceneHeight)));
    state.SetRecording(true);
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    RunFrames(loop, 1);
    ASSERT_EQ(midi->Messages(), (std::vector<MidiMessage>{{0x90, 60, 100}}));

    // Settings changed during the run.
    state.SetThreshold(99);
    state.SetInvertImage(false);
    state.SetFilterColour(FilterColour{10, 20, 30});
    state.SetShowSettings(true);
    state.SetVideoSavePath("/videos/");

    loop.RequestStop();
    // RequestStop before Run: Run goes straight to shutdown.
    loop.Run();

    // All three steps happen in this order: the camera goes only after MIDI and video are done,
    // then settings are saved, then the window is asked to go.
    EXPECT_EQ(events, (std::vector<std::string>{"camera released, MIDI closed, video done",
                                                "settings", "destroy window"}));
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close"}));
    const std::vector<MidiMessage> sent = midi->Messages();
    // The sounding note's note-off was sent at some point among the messages.
    EXPECT_NE(std::find(sent.begin(), sent.end(), MidiMessage{0x80, 60, 0}), sent.end());
    EXPECT_EQ(state.CameraSlot(), nullptr);
    EXPECT_GT(std::filesystem::file_size(videoPath), 0u);

    // Only the fields changed during the run, the fixture's output name and the current mode
    // differ from a default Settings.
    Settings expected;
    expected.midiOutDevice = "Recorder";
    expected.threshold = 99;
    expected.invertImage = false;
    expected.filterColour = {10, 20, 30};
    expected.showSettings = true;
    expected.currentModeIndex = note;
    expected.videoSavePath = "/videos/";
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()), expected);
}

TEST_F(TrackingLoopTest, AStopRequestedBeforeTheFirstFrameEndsWithoutReadingOne) {
    UseCamera({Empty()});
    int reads = 0;
    state.CameraSlot() = std::make_unique<ObservedCamera>(
        std::move(state.CameraSlot()), [this] { events.push_back("camera released"); }, &reads);
    // The stop is requested on the session before the loop exists; Run still releases the camera,
    // saves and asks for the window.
    session.RequestStop();
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    loop.Run();
    // Run asked the camera for no frame before ending.
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"camera released", "settings", "destroy window"}));
}

TEST_F(TrackingLoopTest, TheWorkerThreadEndsOnStopWithoutACamera) {
    std::promise<void> destroyed;
    TrackingLoopHooks hooks = RecordingHooks();
    // Replacing destroyWindow keeps "destroy window" out of events, so only "settings" is
    // expected.
    hooks.destroyWindow = [&] { destroyed.set_value(); };
    TrackingLoop loop = LoopOver(session, hooks);
    ASSERT_TRUE(loop.Start());
    loop.RequestStop();
    destroyed.get_future().wait();
    // No camera, so no "camera released" event; settings are still saved.
    EXPECT_EQ(events, (std::vector<std::string>{"settings"}));
}

TEST_F(TrackingLoopTest, DestroyingTheLoopStopsARunningWorkerWithoutAskingForTheWindow) {
    UseCamera({Squares({SquareAt(160, 120)})});
    std::promise<void> firstFrame;
    // The hand-off notify marks the first frame, so the worker is known to be running before the
    // loop is destroyed.
    state.HandOff().SetNotify([&] { firstFrame.set_value(); });
    {
        TrackingLoop loop = LoopOver(session, RecordingHooks());
        ASSERT_TRUE(loop.Start());
        firstFrame.get_future().wait();
    }
    // Cleared once the loop is gone, since the callback refers to the local promise.
    state.HandOff().SetNotify({});
    // Settings are saved, but destroying the loop never asks for the window.
    EXPECT_EQ(events, (std::vector<std::string>{"settings"}));
    EXPECT_EQ(state.CameraSlot(), nullptr);
}

}  // namespace
}  // namespace orvex::test
