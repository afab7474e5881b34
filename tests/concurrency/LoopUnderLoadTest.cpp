// The worker loop on its own thread with a camera that delivers frames as
// fast as they are asked for, while this thread plays a busy user for a few
// seconds: it switches modes, edits entries, resets, saves and loads presets,
// reopens the MIDI output (also onto a device that fails), starts and stops
// recording, toggles the CSV log, swaps the camera for one of another size
// and changes the image settings. Afterwards the MIDI stream must be one a
// synthesiser can play, the loop must have kept processing frames throughout
// and the shutdown must have run to its end. Run under ThreadSanitizer, it
// shows every unguarded meeting point of the two threads.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "outputs/CsvLog.h"
#include "outputs/VideoRecorder.h"
#include "support/HeadlessRig.h"
#include "support/LoopOver.h"
#include "support/SyntheticCamera.h"
#include "support/WireLog.h"
#include "tracking/TrackingLoop.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;

// How long the commands go on: long enough for thousands of frames and
// hundreds of commands, short enough for a sanitizer build. However slow the
// machine, every kind of command runs a good number of times.
constexpr auto commandPeriod = 4s;
constexpr int minimumRounds = 360;
// Generous bounds for the worker to show a frame or to finish: only a hung
// worker misses them, however slow the build.
constexpr auto frameDeadline = 30s;
constexpr auto shutdownDeadline = 60s;

// White squares on black: with the default threshold and inverted picture
// each square is one tracked object. Positions are fractions of the picture,
// so the same scenes work for every camera size.
SyntheticScene Squares(const std::vector<cv::Point2f>& places, cv::Size size) {
    SyntheticScene scene;
    scene.background = cv::Scalar(0, 0, 0);
    const int side = size.height / 12;
    for (const cv::Point2f& place : places) {
        const cv::Rect area(static_cast<int>(place.x * size.width) - side / 2,
                            static_cast<int>(place.y * size.height) - side / 2, side, side);
        scene.objects.push_back(
            {area, SyntheticObject::Shape::Rectangle, cv::Scalar(255, 255, 255)});
    }
    return scene;
}

// Objects entering, moving between and leaving the quadrants, with empty
// frames between, so that both modes play and release notes all the time.
SceneScript BusyScenes(cv::Size size) {
    return SceneSequence({
        Squares({{0.25f, 0.25f}}, size),
        Squares({{0.3f, 0.3f}, {0.75f, 0.75f}}, size),
        Squares({}, size),
        Squares({{0.75f, 0.25f}, {0.25f, 0.75f}, {0.7f, 0.7f}}, size),
        Squares({{0.6f, 0.4f}}, size),
        Squares({{0.2f, 0.8f}, {0.8f, 0.2f}, {0.2f, 0.2f}, {0.8f, 0.8f}}, size),
        Squares({}, size),
    });
}

class LoopUnderLoad : public ::testing::Test, protected HeadlessRig {
protected:
    static constexpr int missingDevice = 7;

    LoopUnderLoad() {
        Wire(std::make_unique<WireLogBackend>(wire));
        state.CsvLogSlot() = std::make_unique<CsvLog>(directory.Prefix());
        state.SetVideoSavePath(directory.Prefix());
        SwitchMode(incremental);
        UseCamera({320, 240});
    }

    Mode& CurrentMode() {
        return *state.Modes()[static_cast<std::size_t>(state.CurrentModeIndex())];
    }

    // The window's commands, through the session as the window calls them.
    void SwitchMode(int index) { session.SwitchMode(index); }

    // The camera menu: a recording sized for the old camera ends with it.
    void UseCamera(cv::Size size) {
        SyntheticCameraOptions options;
        options.width = size.width;
        options.height = size.height;
        session.UseCamera(std::make_unique<SyntheticCamera>(options, BusyScenes(size)));
    }

    void StartRecording() {
        const std::string name = GenerateVideoFileName(directory.Prefix());
        ASSERT_FALSE(name.empty());
        ASSERT_TRUE(session.StartRecording(JoinPath(directory.Prefix(), name)));
    }

    void StopRecording() { session.StopRecording(); }

    void SetCsvOutput(bool on) { session.SetCsvOutput(on); }

    // Row and step edits as the panels make them, some with a channel or
    // number no wire can carry (a hand-edited preset holds such values).
    void EditEntries(int turn) {
        const int channel = turn % 18;
        const int number = turn % 3 == 0 ? -1 : (turn * 7) % 131;
        incrementalMode->SetRow(turn % 3, turn % 4,
                                {turn % 5 != 0, channel, number, turn % 2 == 0});
        incrementalMode->SetAxisOn((turn + 1) % 3, turn % 7 != 0);
        noteMode->SetStep(turn % 4, (turn / 4) % 4, {turn % 6 != 0, channel, (turn * 5) % 130});
        if (turn % 10 == 9) session.ResetMode();
    }

    void SavePreset(int turn) {
        const std::string name = "take" + std::to_string(turn % 3);
        ASSERT_TRUE(CurrentMode().SavePreset(name)) << name;
    }

    void LoadPreset(int turn) {
        const std::string name = "take" + std::to_string((turn + 1) % 3);
        ASSERT_TRUE(session.LoadPreset(name)) << name;
    }

    // Reopens the chosen output, or another, or one that has gone away (the
    // port stays closed until the next reopen).
    void ReopenMidi(int turn) {
        const int index = turn % 5 == 4 ? missingDevice : turn % 2;
        EXPECT_EQ(session.OpenMidiOutput(index), index != missingDevice);
    }

    void ChangeImageSettings(int turn) {
        state.SetThreshold(150 + turn % 100);
        state.SetShowThresholdImage(turn % 3 == 0);
        state.SetFilterImage(turn % 4 == 0);
        state.SetFilterColour(FilterColour{255, static_cast<double>(turn % 256), 255});
        state.SetZIsAllBlack(turn % 5 == 0);
        state.SetOutputMidi(turn % 6 != 0);
        // Now and then a range the wrong way round, or wider than the wire.
        // (The window's fields edit the current mode's ranges; the note
        // mode fixes its own.)
        CurrentMode().SetRangeEnd(2 * (turn % 3), turn % 2 == 0 ? 127 : 0);
        CurrentMode().SetRangeEnd(2 * (turn % 3) + 1, turn % 2 == 0 ? 0 : 127 + turn % 200);
    }

    // Waits until the worker has shown a frame this thread has not seen.
    bool TakeNextFrame() {
        const auto deadline = std::chrono::steady_clock::now() + frameDeadline;
        while (!state.HandOff().Take(shown)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        ++framesSeen;
        return true;
    }

    std::shared_ptr<WireLog> wire =
        std::make_shared<WireLog>(std::vector<std::string>{"Synth A", "Synth B"});
    DisplayFrame shown;
    int framesSeen = 0;
};

TEST_F(LoopUnderLoad, GuiCommandsAgainstAFloodOfFramesLeaveAPlayableStreamAndACleanShutdown) {
    // Something to play from the start: X as a note, Y and Z as controllers,
    // two steps in every quadrant.
    incrementalMode->SetRow(AxisX, 0, {true, 0, -1, false});
    incrementalMode->SetRow(AxisY, 0, {true, 0, 7, false});
    incrementalMode->SetRow(AxisZ, 0, {true, 1, 10, true});
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        noteMode->SetStep(quadrant, 0, {true, quadrant, 60 + quadrant});
        noteMode->SetStep(quadrant, 1, {true, quadrant, 72 + quadrant});
    }
    SavePreset(0);
    SavePreset(1);
    SavePreset(2);
    SwitchMode(note);
    SavePreset(0);
    SavePreset(1);
    SavePreset(2);

    std::promise<void> windowDestroyed;
    TrackingLoopHooks hooks;
    hooks.saveSettings = [this](const Settings& settings) {
        SaveSettingsFile(settings, directory.Prefix());
    };
    hooks.destroyWindow = [&] { windowDestroyed.set_value(); };
    TrackingLoop loop = LoopOver(session, hooks);
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(TakeNextFrame()) << "the worker shows no first frame";

    const auto end = std::chrono::steady_clock::now() + commandPeriod;
    int round = 0;
    for (; round < minimumRounds || std::chrono::steady_clock::now() < end; ++round) {
        // Each kind of command in turn, each time a little differently.
        const int turn = round / 9;
        switch (round % 9) {
            case 0:
                SwitchMode(turn % 2 == 0 ? incremental : note);
                break;
            case 1:
                EditEntries(turn);
                break;
            case 2:
                SavePreset(turn);
                break;
            case 3:
                LoadPreset(turn);
                break;
            case 4:
                ReopenMidi(turn);
                break;
            case 5:
                if (state.Recording()) {
                    StopRecording();
                } else {
                    StartRecording();
                }
                break;
            case 6:
                SetCsvOutput(!state.OutputCsv());
                break;
            case 7:
                ChangeImageSettings(turn);
                break;
            case 8:
                if (turn % 5 == 4)
                    UseCamera(turn % 10 == 4 ? cv::Size(640, 480) : cv::Size(320, 240));
                break;
        }
        if (HasFatalFailure()) break;
        // The worker goes on through all of it, and the next command meets
        // it in the middle of a frame.
        ASSERT_TRUE(TakeNextFrame()) << "no frame after round " << round;
    }
    ASSERT_FALSE(HasFatalFailure());
    // The port may have been left on the missing device.
    ASSERT_TRUE(session.OpenMidiOutput(0));
    // A frame with the whole set-up in place before the end.
    StartRecording();
    SetCsvOutput(true);
    ASSERT_TRUE(TakeNextFrame());
    ASSERT_TRUE(TakeNextFrame());
    // The frames taken so far may be one shown before the command and one it
    // waited out, neither of which writes to the new log; and a scene without
    // objects writes no row. Up to two turns of the scenes give it the chance.
    const std::string csvPath = directory.Prefix() + "result.csv";
    for (int frame = 0; frame < 14 && std::filesystem::file_size(csvPath) == 0; ++frame) {
        ASSERT_TRUE(TakeNextFrame());
    }

    loop.RequestStop();
    ASSERT_EQ(windowDestroyed.get_future().wait_for(shutdownDeadline), std::future_status::ready)
        << "the worker did not finish its shutdown";

    RecordProperty("rounds", round);
    RecordProperty("frames_seen", framesSeen);
    EXPECT_EQ(state.CameraSlot(), nullptr);
    EXPECT_EQ(state.RecorderSlot(), nullptr);

    const std::vector<WireEvent> events = wire->Events();
    const WireSummary summary = CheckWire(events);
    EXPECT_TRUE(summary.faults.empty()) << ::testing::PrintToString(summary.faults);
    EXPECT_GT(summary.noteOns, 0);
    EXPECT_GT(summary.noteOffs, 0);
    EXPECT_GT(summary.controlChanges, 0);
    // The shutdown silences the port, then closes it; nothing follows.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].kind, WireEvent::Kind::Reset);
    EXPECT_EQ(events.back().kind, WireEvent::Kind::Close);

    // Rows were written whole while the log opened and closed under them.
    std::ifstream csv(directory.Prefix() + "result.csv");
    ASSERT_TRUE(csv.is_open());
    const std::regex row("[0-9]+(,-?[0-9]+){3}(,-?[0-9]+)*");
    int rows = 0;
    for (std::string line; std::getline(csv, line); ++rows) {
        EXPECT_TRUE(std::regex_match(line, row)) << "row " << rows << ": " << line;
    }
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(std::filesystem::exists(directory.Prefix() + "orvex.cfg"));
}

}  // namespace
}  // namespace orvex::test
