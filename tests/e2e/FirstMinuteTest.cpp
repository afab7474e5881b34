// A first-time user's first minute, on the real main window with MIDI
// through RtMidi into jack_midi_dump: an example preset plays at once, the
// window says what goes out, the MIDI Map lists the preset's rows, a learn
// leaves one controller alone on the wire, and Send Changes Only sends a
// still object's values once, and every row again after a load or Refresh.

#include <algorithm>
#include <cstdlib>
#include <set>

#include <wx/menu.h>

#include "CameraToMidiFixture.h"
#include "midi/MidiOutput.h"
#include "ui/MidiMapWindow.h"
#include "ui/panels/LearnEvent.h"

namespace orvex::test {
namespace {

const wxString dawPreset = "X Y Z to CC 20 21 22, ch 1";
const cv::Point still{160, 60};

class FirstMinuteTest : public CameraToMidiTest {
protected:
    // The example presets as the build places them, the dump chosen, the
    // DAW example loaded and the worker running.
    void OpenWithDawPreset() {
        const std::string place = std::string("sh '") + ORVEX_SOURCE_DIR +
                                  "/scripts/place_example_presets.sh' '" + ORVEX_SOURCE_DIR +
                                  "/presets/examples' '" + directory.Path().string() + "'";
        ASSERT_EQ(std::system(place.c_str()), 0);
        OpenPerformanceWindow();
        ASSERT_GE(ChooseMidiOutput(dump->ListedName()), 0);
        ChoosePreset(dawPreset);
        ASSERT_EQ(frame->State().Modes()[0]->GetPresetName(), dawPreset.utf8_string());
        StartWorker();
        ASSERT_TRUE(FramesFilmed(2)) << "the camera delivers no frames";
    }

    // The controllers of the Control Changes on channel 1 received after mark.
    std::set<int> ControllersAfter(std::size_t mark) const {
        std::set<int> controllers;
        for (const Message& message : dump->MessagesAfter(mark, 0, {})) {
            if (message[0] == 0xB0) controllers.insert(message[1]);
        }
        return controllers;
    }

    void RequestLearn(int axis, int row) {
        wxCommandEvent request(EVT_LEARN_ROW);
        request.SetInt(row);
        request.SetExtraLong(axis);
        frame->GetEventHandler()->ProcessEvent(request);
    }

    // What arrives while these arrangements are filmed: a marker sent
    // through the port after them tells when the dump has it all.
    Messages FilmedMessages(std::vector<cv::Point> centres) {
        const Message marker = ControlChange(15, 119, 1);
        const std::size_t mark = dump->Count();
        for (const cv::Point& centre : centres) EXPECT_TRUE(Film({centre}));
        SendControlChange(frame->State().MidiSlot()->Port(), 15, 119, 1);
        Messages received;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            received = dump->MessagesAfter(mark, 0, {});
            const auto end = std::find(received.begin(), received.end(), marker);
            if (end != received.end()) {
                received.erase(end, received.end());
                return received;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << "the marker did not arrive";
        return received;
    }

    std::set<int> ControllersAfterFilming(std::vector<cv::Point> centres) {
        std::set<int> controllers;
        for (const Message& message : FilmedMessages(std::move(centres))) {
            if (message[0] == 0xB0) controllers.insert(message[1]);
        }
        return controllers;
    }
};

TEST_F(FirstMinuteTest, AnExamplePresetPlaysAtOnceAndTheWindowSaysWhatGoesOut) {
    OpenWithDawPreset();
    const std::size_t mark = dump->Count();
    stage.Arrange({still});
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return ControllersAfter(mark) == std::set<int>{20, 21, 22}; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    // The status bar names the source, the output and a rate above zero;
    // the light beside Output MIDI is lit.
    wxWindow* light = frame->FindWindow(IdMidiActivityLight);
    ASSERT_NE(light, nullptr);
    wxString status;
    EXPECT_TRUE(PumpUntil([&] {
        status = frame->GetStatusBar()->GetStatusText();
        return status.Contains(" messages/s") && !status.Contains("| 0 messages/s");
    })) << status;
    EXPECT_TRUE(status.StartsWith("Stage Camera | ")) << status;
    EXPECT_TRUE(status.Contains("MIDI output: " + dump->ListedName())) << status;
    EXPECT_TRUE(PumpUntil([&] { return light->GetBackgroundColour().Green() > 150; }));

    // The MIDI Map lists exactly the preset's three rows.
    ChooseMenu(frame, IdMidiMap);
    auto* map = dynamic_cast<MidiMapWindow*>(wxWindow::FindWindowById(IdMidiMapWindow));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsShown());
    const char* const places[] = {"X Axis", "Y Axis", "Z Axis"};
    ASSERT_EQ(map->Rows().size(), 3u);
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(places[axis]);
        EXPECT_EQ(map->CellText(axis, 0), places[axis]);
        EXPECT_EQ(map->CellText(axis, 2), "1");
        EXPECT_EQ(map->CellText(axis, 3), wxString::Format("CC %d", 20 + axis));
    }
    // The last value sent comes live: X of the still object is 64.
    EXPECT_TRUE(PumpUntil([&] { return map->CellText(0, 5) == "64"; }));

    // The whole picture is no object here: no hint.
    EXPECT_FALSE(frame->State().ObjectCoversPicture());
}

TEST_F(FirstMinuteTest, LearnOnTheYRowLeavesOnlyItsControllerAndTheOthersResume) {
    OpenWithDawPreset();
    RequestLearn(1, 0);
    const Messages learning = FilmedMessages({{100, 60}, {200, 180}});
    ASSERT_FALSE(learning.empty());
    for (const Message& message : learning) {
        EXPECT_EQ(message, Byte3(0xB0, 21, message[2])) << "during the learn";
    }
    RequestLearn(1, 0);  // chosen again: the learn ends
    EXPECT_EQ(ControllersAfterFilming({still}), (std::set<int>{20, 21, 22}));
}

TEST_F(FirstMinuteTest, SendChangesOnlySendsAStillObjectOnceAndEveryRowAgainAfterALoad) {
    OpenWithDawPreset();
    ChooseMenu(frame, IdSendChangesOnly);
    ASSERT_TRUE(frame->State().GetPlay().sendChangesOnly);
    FilmedMessages({still});  // the values of before the switch, if any changed

    const Messages moved = FilmedMessages({{200, 60}});
    EXPECT_EQ(moved, (Messages{ControlChange(0, 20, 200 * 128 / 320)}));
    EXPECT_TRUE(FilmedMessages({{200, 60}}).empty());

    const std::size_t beforeReload = dump->Count();
    Click(Control<wxButton>(IdReloadButton));
    const Messages reloaded = FilmedMessages({{200, 60}});
    EXPECT_EQ(reloaded.size(), 3u) << dump->Count() - beforeReload;
    EXPECT_EQ(CountOf(reloaded, ControlChange(0, 20, 200 * 128 / 320)), 1u);

    // MIDI > Refresh reopens the output: every row once more, then quiet.
    ChooseMenu(frame, IdRefreshMidiOutputs);
    const Messages refreshed = FilmedMessages({{200, 60}});
    EXPECT_EQ(refreshed.size(), 3u);
    EXPECT_EQ(CountOf(refreshed, ControlChange(0, 20, 200 * 128 / 320)), 1u);
    EXPECT_TRUE(FilmedMessages({{200, 60}}).empty());
}

}  // namespace
}  // namespace orvex::test
