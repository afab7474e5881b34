// One performance from camera to MIDI: dark squares move through the four
// quadrants of a synthetic camera's picture, the real main window tracks them
// and its modes play them through RtMidi into jack_midi_dump on a real JACK
// server. The window's commands are used while the objects move, and what
// the dump received is compared with what the scene must produce.

#include <filesystem>

#include "CameraToMidiFixture.h"
#include "midi/MidiOutput.h"

namespace orvex::test {
namespace {

// The objects' centres on the 320 x 240 picture, split into quadrants at
// x = 160 and y = 120; quadrants are numbered clockwise from the top left.
const cv::Point topLeft{80, 60};           // quadrant 1
const cv::Point topRight{240, 60};         // quadrant 2
const cv::Point bottomRight{240, 180};     // quadrant 3
const cv::Point bottomLeft{80, 180};       // quadrant 4
const cv::Point nearTopLeft{30, 100};      // a second object in quadrant 1
const cv::Point nearBottomLeft{125, 140};  // a second object in quadrant 4

// X and Y of a centre on the axes' default range 0..127.
int X(const cv::Point& centre) { return centre.x * 128 / 320; }
int Y(const cv::Point& centre) { return centre.y * 128 / 240; }

// The incremental mode's rows, set up on its X and Y pages. The preset
// "modulation" keeps them but moves the X row 1 to controller 1.
constexpr int volumeChannel = 0;  // X row 1: controller 7 ("007 - Volume")
constexpr int volume = 7;
constexpr int modulation = 1;
constexpr int panChannel = 3;  // X row 2: controller 10, reversed
constexpr int pan = 10;
constexpr int noteRangeChannel = 1;  // Y row 1: "Note Range"

// The note mode's sequences, one channel per quadrant.
constexpr int channelOf[4] = {0, 1, 2, 9};

// What each quadrant plays, given the steps set up below: a quadrant plays
// the step at its position and moves on to its next enabled step; the
// position starts at step 1 whether or not step 1 is enabled.
//   quadrant 1: steps 1 and 3 (60, 64)         -> 60 64 60 64 ...
//   quadrant 2: step 1 off (62), step 3 (67)   -> 62 67 67 ...
//   quadrant 3: steps 1 and 2 (48, 50)         -> 48 50 48 ...
//   quadrant 4: step 1 off (40), steps 2, 4    -> 40 41 43 41 ...
Message On(int quadrant, int note) { return NoteOn(channelOf[quadrant - 1], note); }
Message Off(int quadrant, int note) { return NoteOff(channelOf[quadrant - 1], note); }

bool HasContent(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) &&
           std::filesystem::file_size(file, error) > 0 && !error;
}

TEST_F(CameraToMidiTest, ObjectsMovingThroughTheQuadrantsPlayExactlyTheirMidi) {
    const std::size_t mark = dump->Count();
    OpenPerformanceWindow();
    TrackingState& state = frame->State();

    // The window starts with the saved device; the dump's port is chosen in
    // the MIDI menu by its listed name.
    const auto& outputs = state.MidiSlot()->midiDeviceNames;
    ASSERT_EQ(state.MidiSlot()->ChosenDeviceName(), OtherListenerName());
    const int dumpIndex = ChooseMidiOutput(dump->ListedName());
    ASSERT_GE(dumpIndex, 0) << "the MIDI menu does not list " << dump->ListedName() << " among "
                            << outputs.size() << " outputs";
    EXPECT_EQ(state.MidiSlot()->midiDeviceIndex, dumpIndex);
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(IdFirstMidiOutput + dumpIndex)->IsChecked());

    SetUpRow(0, 0, volumeChannel, "007 - Volume");
    SetUpRow(0, 1, panChannel, "010 - ", true);
    SetUpRow(1, 0, noteRangeChannel, "Note Range");
    SetUpStep(0, 0, channelOf[0], 60, true);
    SetUpStep(0, 2, channelOf[0], 64, true);
    SetUpStep(1, 0, channelOf[1], 62, false);
    SetUpStep(1, 2, channelOf[1], 67, true);
    SetUpStep(2, 0, channelOf[2], 48, true);
    SetUpStep(2, 1, channelOf[2], 50, true);
    SetUpStep(3, 0, channelOf[3], 40, false);
    SetUpStep(3, 1, channelOf[3], 41, true);
    SetUpStep(3, 3, channelOf[3], 43, true);

    stage.WatchModes(&state);
    StartWorker();
    ASSERT_TRUE(FramesFilmed(3)) << "the camera delivers no frames";

    Messages expected;

    // Incremental mode: X drives two controllers on every frame, Y plays a
    // note that changes only with Y.
    ASSERT_TRUE(Film({topLeft}, [&] { PressRecord(); }));
    Append(expected, {ControlChange(volumeChannel, volume, X(topLeft)),
                      ControlChange(panChannel, pan, 127 - X(topLeft)),
                      NoteOn(noteRangeChannel, Y(topLeft))});
    ASSERT_TRUE(Film({topRight}, [&] { ToggleOutputCsv(); }));
    Append(expected, {ControlChange(volumeChannel, volume, X(topRight)),
                      ControlChange(panChannel, pan, 127 - X(topRight))});
    ASSERT_TRUE(Film({bottomRight}, [&] { PressStop(); }));
    Append(expected,
           {NoteOff(noteRangeChannel, Y(topRight)), NoteOn(noteRangeChannel, Y(bottomRight))});
    ASSERT_TRUE(Film({bottomLeft}, [&] { RefreshCameras(); }));
    Append(expected, {ControlChange(volumeChannel, volume, X(bottomLeft)),
                      ControlChange(panChannel, pan, 127 - X(bottomLeft))});
    // The object leaves: only its note stops.
    ASSERT_TRUE(Film({}));
    Append(expected, {NoteOff(noteRangeChannel, Y(bottomLeft))});
    ASSERT_TRUE(Film({topRight}, [&] { ChoosePreset("modulation"); }));
    Append(expected, {ControlChange(volumeChannel, volume, X(topRight)),
                      ControlChange(panChannel, pan, 127 - X(topRight)),
                      NoteOn(noteRangeChannel, Y(topRight)),
                      ControlChange(volumeChannel, modulation, X(topRight))});
    // The note mode takes over while the object stays: the incremental
    // mode's note keeps sounding, quadrant 1 plays its first step.
    ASSERT_TRUE(Film({topLeft}, [&] { ChooseMode(1); }));
    Append(expected, {ControlChange(volumeChannel, modulation, X(topLeft)),
                      ControlChange(panChannel, pan, 127 - X(topLeft)), On(1, 60)});

    // Note mode, one object round the quadrants twice: each entry plays the
    // new quadrant's note before the old quadrant's note stops.
    ASSERT_TRUE(Film({topRight}, [&] { RefreshCameras(); }));
    Append(expected, {On(2, 62), Off(1, 60)});
    ASSERT_TRUE(Film({bottomRight}, [&] { ToggleOutputCsv(); }));
    Append(expected, {On(3, 48), Off(2, 62)});
    ASSERT_TRUE(Film({bottomLeft}, [&] { PressRecord(); }));
    Append(expected, {On(4, 40), Off(3, 48)});
    ASSERT_TRUE(Film({topLeft}));
    Append(expected, {On(1, 64), Off(4, 40)});
    ASSERT_TRUE(Film({topRight}, [&] { PressStop(); }));
    Append(expected, {On(2, 67), Off(1, 64)});
    ASSERT_TRUE(Film({bottomRight}));
    Append(expected, {On(3, 50), Off(2, 67)});
    ASSERT_TRUE(Film({bottomLeft}));
    Append(expected, {On(4, 41), Off(3, 50)});
    ASSERT_TRUE(Film({}));
    Append(expected, {Off(4, 41)});

    // Two objects at once. They enter different quadrants one at a time:
    // entries in the same frame come in the order the contour search finds
    // the objects, which is the image library's business.
    ASSERT_TRUE(Film({topLeft}));
    Append(expected, {On(1, 60)});
    ASSERT_TRUE(Film({topLeft, bottomRight}));
    Append(expected, {On(3, 48)});
    ASSERT_TRUE(Film({topRight, bottomRight}, [&] { RefreshCameras(); }));
    Append(expected, {On(2, 67), Off(1, 60)});
    ASSERT_TRUE(Film({topRight, bottomLeft}));
    Append(expected, {On(4, 43), Off(3, 48)});
    // Both in quadrant 4: it keeps its one note.
    ASSERT_TRUE(Film({nearBottomLeft, bottomLeft}));
    Append(expected, {Off(2, 67)});
    // Both leave in the same frame: the quadrants stop in their order.
    ASSERT_TRUE(Film({}));
    Append(expected, {Off(4, 43)});
    // Both enter quadrant 1 together, then one leaves: one note, held.
    ASSERT_TRUE(Film({topLeft, nearTopLeft}));
    Append(expected, {On(1, 64)});
    ASSERT_TRUE(Film({topLeft}));

    // Back to the incremental mode, quadrant 1's note still held: the
    // controllers go on from where they were, then follow the object.
    ASSERT_TRUE(Film({topLeft}, [&] { ChooseMode(0); }));
    ASSERT_TRUE(Film({bottomRight}));
    Append(expected,
           {ControlChange(volumeChannel, modulation, X(bottomRight)),
            ControlChange(panChannel, pan, 127 - X(bottomRight)),
            NoteOff(noteRangeChannel, Y(topLeft)), NoteOn(noteRangeChannel, Y(bottomRight))});

    // Alt+X while both notes sound: the port releases them, channel by
    // channel, silences every channel and the window goes.
    ASSERT_TRUE(TypeAltX()) << "xdotool could not type Alt+X";
    ASSERT_TRUE(PumpUntil([this] { return WindowGone(frame); })) << "Alt+X did not end the run";
    frame = nullptr;
    Append(expected, {Off(1, 64), NoteOff(noteRangeChannel, Y(bottomRight))});
    Append(expected, AllNotesOff());

    const Messages received = ReceivedUntilClosed(mark);
    EXPECT_EQ(Hex(WithoutRepeatedValues(received, {volume, modulation, pan})), Hex(expected));

    // Every incremental frame with an object sent each controller row once.
    const std::uint64_t incrementalFrames = stage.FramesWithObjectsIn(0);
    EXPECT_GT(incrementalFrames, 0u);
    EXPECT_EQ(CountOfController(received, volumeChannel, volume) +
                  CountOfController(received, volumeChannel, modulation),
              incrementalFrames);
    EXPECT_EQ(CountOfController(received, panChannel, pan), incrementalFrames);

    // The commands did their work on the way and reported nothing.
    EXPECT_TRUE(messages.empty()) << messages.front().caption << ": " << messages.front().text;
    for (const char* file : {"video000.avi", "video001.avi", "result.csv"}) {
        EXPECT_TRUE(HasContent(directory.Path() / file)) << file;
    }
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).midiOutDevice, dump->ListedName());
}

}  // namespace
}  // namespace orvex::test
