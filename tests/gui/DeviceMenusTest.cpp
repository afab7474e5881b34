/*
 * Tests the menu bar, which is read back as lists of MenuItemFacts and compared whole. It checks
 * the fixed File, Play and Help menus, the Camera menu listing cameras and resizing the window on
 * a switch, and a refresh during a recording ending the file. It also covers choosing a MIDI
 * output, by saved name or from the menu, reporting a failed open, and an empty output list.
 * Record in Real Time is kept in orvex-play.cfg from one run to the next.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "MainWindowFixture.h"
#include "midi/MidiOutput.h"
#include "outputs/VideoRecorder.h"

namespace orvex::test {
namespace {

// One menu item reduced to id, label and check mark; the defaulted == lets a whole menu be
// compared in one EXPECT_EQ.
struct MenuItemFacts {
    int id;
    wxString label;
    bool checked;
    bool operator==(const MenuItemFacts&) const = default;
};

// gtest calls PrintTo to show items in a failed comparison, instead of raw bytes.
void PrintTo(const MenuItemFacts& item, std::ostream* out) {
    *out << "{" << item.id << ", \"" << item.label << "\", " << item.checked << "}";
}

// Finds the menu by its title without the mnemonic ("Play", not "&Play"). An item counts as
// checked only if it is checkable, so plain items and separators always read false.
std::vector<MenuItemFacts> MenuItems(wxFrame* frame, const wxString& title) {
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* menu = bar->GetMenu(bar->FindMenu(title));
    std::vector<MenuItemFacts> items;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        items.push_back(
            {item->GetId(), item->GetItemLabel(), item->IsCheckable() && item->IsChecked()});
    }
    return items;
}

TEST_F(MainWindowTest, MenuBarHoldsFileCameraMidiPlayAndHelp) {
    Open();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Camera");
    EXPECT_EQ(bar->GetMenuLabel(2), "&MIDI");
    EXPECT_EQ(bar->GetMenuLabel(3), "&Play");
    EXPECT_EQ(bar->GetMenuLabel(4), "&Help");
    // At start no Play item carries a check mark.
    EXPECT_EQ(MenuItems(frame, "Play"), (std::vector<MenuItemFacts>{
                                            {IdSendChangesOnly, "Send &Changes Only", false},
                                            {IdRecordInRealTime, "Record in &Real Time", false},
                                            {IdMidiMap, "MIDI &Map...", false},
                                            {IdSmoothingWindow, "Steady...", false},
                                            {IdOscOutput, "OSC Output...", false},
                                        }));
    // Choosing the item is enough to turn on its flag in the play settings.
    ChooseMenu(frame, IdSendChangesOnly);
    EXPECT_TRUE(frame->State().GetPlay().sendChangesOnly);
    EXPECT_EQ(MenuItems(frame, "File"),
              (std::vector<MenuItemFacts>{{wxID_EXIT, "E&xit\tAlt-X", false}}));
    EXPECT_EQ(MenuItems(frame, "Help"),
              (std::vector<MenuItemFacts>{{wxID_ABOUT, "&About...\tF1", false}}));
    EXPECT_EQ(bar->FindItem(wxID_EXIT)->GetHelp(), "Quit this program");
    EXPECT_EQ(bar->FindItem(IdRefreshCameras)->GetHelp(), "Refresh the camera list");
    EXPECT_EQ(bar->FindItem(wxID_ABOUT)->GetHelp(), "Show about dialog");
}

TEST_F(MainWindowTest, CameraMenuListsTheCamerasAndSwitchesBetweenThem) {
    WindowOptions options;
    options.cameras = {{320, 240}, {640, 480}};
    Open(options);
    // Camera items get ids from 100 in list order, after the two fixed items, and the first camera
    // is checked on opening.
    EXPECT_EQ(MenuItems(frame, "Camera"),
              (std::vector<MenuItemFacts>{
                  {IdRefreshCameras, "&Refresh\tAlt-R", false},
                  {IdOpenVideoFile, "Open Video File...\tCtrl+O", false},
                  {100, "Synthetic Camera 0", true},
                  {101, "Synthetic Camera 1", false},
              }));
    EXPECT_EQ(frame->State().ImageWidth(), 320);
    // The client size follows the camera's picture size: 372 x 453 for 320 x 240 here, 660 x 645
    // for 640 x 480, and back again on switching back.
    EXPECT_EQ(ClientSize(), wxSize(372, 453));

    // The worker runs before the switch, so WaitForFrames proves that the newly chosen camera
    // delivers.
    StartWorker();
    ChooseMenu(frame, 101);
    EXPECT_EQ(frame->State().ImageWidth(), 640);
    EXPECT_EQ(frame->State().ImageHeight(), 480);
    EXPECT_EQ(ClientSize(), wxSize(660, 645));
    EXPECT_TRUE(WaitForFrames(3));

    ChooseMenu(frame, 100);
    EXPECT_EQ(ClientSize(), wxSize(372, 453));
}

TEST_F(MainWindowTest, RefreshWhileRecordingFinishesTheFileAndRebuildsTheMenu) {
    WindowOptions options;
    // Three cameras take ids 100 to 102; after the refresh only 100 may remain.
    options.cameras = {{320, 240}, {320, 240}, {320, 240}};
    Open(options);
    StartWorker();
    auto* record = Control<wxBitmapButton>(IdRecordButton);
    auto* stop = Control<wxBitmapButton>(IdStopButton);
    Click(record);
    ASSERT_TRUE(frame->State().Recording());
    ASSERT_TRUE(WaitForFrames(5));

    // Replaces the list that the refresh finds with one camera.
    cameras->SetCameras({{"Only Camera", [] {
                              return std::make_unique<SyntheticCamera>(SyntheticCameraOptions{},
                                                                       CirclingObject(320, 240));
                          }}});
    ChooseMenu(frame, IdRefreshCameras);

    // The refresh ends the recording: no recorder left, Record enabled again, Stop disabled, and
    // the label keeps the file name.
    EXPECT_FALSE(frame->State().Recording());
    EXPECT_EQ(frame->State().RecorderSlot(), nullptr);
    EXPECT_TRUE(record->IsEnabled());
    EXPECT_FALSE(stop->IsEnabled());
    EXPECT_EQ(VideoFileLabel()->GetLabel(), "video000.avi");
    EXPECT_EQ(MenuItems(frame, "Camera"),
              (std::vector<MenuItemFacts>{
                  {IdRefreshCameras, "&Refresh\tAlt-R", false},
                  {IdOpenVideoFile, "Open Video File...\tCtrl+O", false},
                  {100, "Only Camera", true},
              }));
    EXPECT_EQ(frame->GetMenuBar()->FindItem(101), nullptr);

    // The finished file plays back.
    cv::VideoCapture video((directory.Path() / "video000.avi").string());
    cv::Mat picture;
    EXPECT_TRUE(video.read(picture));
    EXPECT_TRUE(WaitForFrames(3)) << "the new camera delivers";
}

TEST_F(MainWindowTest, MidiMenuOpensTheSavedDeviceAndReopensOnChoice) {
    WindowOptions options;
    options.midiOutputs = {"First", "Second", "Third"};
    options.settings.midiOutDevice = "Third";
    Open(options);
    // MIDI outputs take ids from 150; the saved name checks its item, and Refresh follows below a
    // separator.
    EXPECT_EQ(MenuItems(frame, "MIDI"), (std::vector<MenuItemFacts>{
                                            {150, "First", false},
                                            {151, "Second", false},
                                            {152, "Third", true},
                                            {wxID_SEPARATOR, "", false},
                                            {IdRefreshMidiOutputs, "Refresh", false},
                                        }));
    EXPECT_EQ(midi->OpenIndex(), 2);

    // Drops the calls made while opening, so that only those of the switch are compared: reset,
    // then close, then open of the chosen index.
    midi->Clear();
    ChooseMenu(frame, 150);
    EXPECT_EQ(midi->OpenIndex(), 0);
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close", "open 0"}));
    EXPECT_EQ(frame->State().MidiSlot()->midiDeviceIndex, 0);
    // A successful switch shows no message.
    EXPECT_TRUE(messages.empty());
}

// The saved "piano" differs from "Piano" only in case; finding no match, the window opens and
// checks the first output, index 0.
TEST_F(MainWindowTest, SavedMidiNameMustMatchExactly) {
    WindowOptions options;
    options.midiOutputs = {"Synth", "Piano"};
    options.settings.midiOutDevice = "piano";
    Open(options);
    EXPECT_EQ(midi->OpenIndex(), 0);
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(150)->IsChecked());
}

// An output whose open fails gives exactly one error box and leaves no device open (index -1).
TEST_F(MainWindowTest, MidiDeviceThatFailsToOpenIsReportedOnce) {
    WindowOptions options;
    options.midiOutputs = {"Broken"};
    options.failingMidiOutputs = {0};
    Open(options);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error opening MIDI Output!");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_TRUE(messages[0].style & wxICON_ERROR);
    EXPECT_EQ(midi->OpenIndex(), -1);
}

// With no outputs, a disabled placeholder stands first; nothing is opened and no message appears.
TEST_F(MainWindowTest, NoMidiOutputsLeaveOneDisabledItem) {
    WindowOptions options;
    options.midiOutputs = {};
    Open(options);
    const auto items = MenuItems(frame, "MIDI");
    ASSERT_EQ(items.size(), 3u);  // and Refresh below a separator
    EXPECT_EQ(items[0].label, "No MIDI outputs");
    EXPECT_FALSE(items[0].checked);
    EXPECT_FALSE(frame->GetMenuBar()->FindItem(items[0].id)->IsEnabled());
    EXPECT_EQ(midi->OpenIndex(), -1);
    EXPECT_TRUE(messages.empty());
}

// Play > Record in Real Time: off at first, kept in orvex-play.cfg at the end
// of a run and checked from it at the start of the next.
TEST_F(MainWindowTest, RecordInRealTimeIsKeptFromRunToRun) {
    // Reads the whole file anew at each call, so a failed check shows its current content.
    const auto playFile = [this] {
        std::ifstream file(directory.Prefix() + "orvex-play.cfg");
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    };
    Open();
    ChooseMenu(frame, IdRecordInRealTime);
    EXPECT_TRUE(frame->State().GetPlay().recordInRealTime);
    // The file is written when the run ends, so it is read only after the window has closed.
    ASSERT_TRUE(CloseAndWait());
    EXPECT_NE(playFile().find("RecordInRealTime:1\n"), std::string::npos) << playFile();

    // The next run, on the files the first one left.
    WindowOptions next;
    // Loads the settings the first run left in the same directory.
    next.settings = LoadSettingsFile(directory.Prefix());
    Open(next);
    wxMenuItem* item = frame->GetMenuBar()->FindItem(IdRecordInRealTime);
    EXPECT_TRUE(item->IsChecked());
    EXPECT_TRUE(frame->State().GetPlay().recordInRealTime);
    // The item is unchecked first and the menu event is then sent directly, leaving the item as a
    // click on a checked item would before its handler runs.
    item->Check(false);
    wxCommandEvent unchecked(wxEVT_MENU, IdRecordInRealTime);
    frame->GetEventHandler()->ProcessEvent(unchecked);
    EXPECT_FALSE(frame->State().GetPlay().recordInRealTime);
    ASSERT_TRUE(CloseAndWait());
    EXPECT_NE(playFile().find("RecordInRealTime:0\n"), std::string::npos) << playFile();
}

}  // namespace
}  // namespace orvex::test
