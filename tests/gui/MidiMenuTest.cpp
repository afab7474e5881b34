#include <wx/menu.h>

#include "MainWindowFixture.h"
#include "midi/MidiOutput.h"

namespace orvex::test {
namespace {

std::vector<int> CheckedOutputs(wxFrame* frame) {
    wxMenuBar* bar = frame->GetMenuBar();
    std::vector<int> checked;
    for (wxMenuItem* item : bar->GetMenu(bar->FindMenu("MIDI"))->GetMenuItems()) {
        if (item->IsCheckable() && item->IsChecked()) checked.push_back(item->GetId());
    }
    return checked;
}

// What GTK does on a click on a check item: it flips the item, then sends
// the command.
void FlipMenuItem(wxFrame* frame, int id) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
    ASSERT_NE(item, nullptr) << "no menu item " << id;
    item->Check(!item->IsChecked());
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    event.SetInt(item->IsChecked() ? 1 : 0);
    frame->GetEventHandler()->ProcessEvent(event);
}

TEST_F(MainWindowTest, ChoosingTheCheckedOutputAgainReopensItAndKeepsItChecked) {
    WindowOptions options;
    options.midiOutputs = {"First", "Second"};
    options.settings.midiOutDevice = "Second";
    Open(options);
    ASSERT_EQ(CheckedOutputs(frame), (std::vector<int>{151}));
    SendNoteOn(frame->State().MidiSlot()->Port(), 0, 60, 100);
    midi->Clear();

    FlipMenuItem(frame, 151);  // the checked one: the click unchecks it
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close", "open 1"}));
    EXPECT_EQ(midi->Messages().front(), (MidiMessage{0x80, 60, 0})) << "the held note stops";
    EXPECT_EQ(CheckedOutputs(frame), (std::vector<int>{151}));

    midi->Clear();
    FlipMenuItem(frame, 150);
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close", "open 0"}));
    EXPECT_EQ(CheckedOutputs(frame), (std::vector<int>{150}));
    EXPECT_TRUE(messages.empty());
}

// Refresh lists the outputs again: one that came is in the menu, and the
// saved output that was missing at start-up is opened in place of the first.
TEST_F(MainWindowTest, RefreshListsOutputsThatCameAndOpensTheSavedOneBack) {
    WindowOptions options;
    options.midiOutputs = {"First"};
    options.settings.midiOutDevice = "Late";
    Open(options);
    ASSERT_EQ(midi->OpenIndex(), 0);
    midi->SetOutputs({"First", "Late"});
    midi->Clear();

    wxCommandEvent refresh(wxEVT_MENU, IdRefreshMidiOutputs);
    refresh.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close", "open 1"}));
    EXPECT_EQ(CheckedOutputs(frame), (std::vector<int>{151}));
    EXPECT_EQ(frame->GetMenuBar()->FindItem(151)->GetItemLabelText(), "Late");
    EXPECT_TRUE(messages.empty());
}

// With no camera the window sleeps; the saved output appearing later still
// reaches the menu and is opened, without a Refresh.
TEST_F(MainWindowTest, SavedOutputThatComesWhileIdleIsOpened) {
    WindowOptions options;
    options.cameras = {};
    options.midiOutputs = {"First"};
    options.settings.midiOutDevice = "Late";
    options.watchMidiOutputs = true;
    Open(options);
    StartWorker();
    // Long enough for the status bar to have nothing left to follow.
    const auto idle = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    ASSERT_TRUE(PumpUntil([&] { return std::chrono::steady_clock::now() > idle; }));
    ASSERT_EQ(midi->OpenIndex(), 0);

    midi->SetOutputs({"First", "Late"});
    ASSERT_TRUE(PumpUntil([this] { return CheckedOutputs(frame) == std::vector<int>{151}; }));
    EXPECT_EQ(midi->OpenIndex(), 1);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(151)->GetItemLabelText(), "Late");
}

}  // namespace
}  // namespace orvex::test
