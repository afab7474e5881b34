#include <filesystem>
#include <fstream>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "MainWindowFixture.h"
#include "support/FileLines.h"

namespace orvex::test {
namespace {

void SendExit(wxFrame* frame) {
    wxCommandEvent event(wxEVT_MENU, wxID_EXIT);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

class ShutdownTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

// With and without a camera: close, then Exit as a second request; the
// window goes once, the MIDI port is silenced before it closes and the
// settings of the run reach the file only now.
TEST_P(ShutdownTest, CloseEndsTheRunAndSavesTheSettings) {
    const bool withCamera = GetParam();
    WindowOptions options;
    if (!withCamera) options.cameras = {};
    options.midiOutputs = {"Synth"};
    Open(options);
    StartWorker();
    if (withCamera) {
        ASSERT_TRUE(WaitForFrames(3));
    }

    auto* slider = Control<wxSlider>(IdThresholdSlider);
    slider->SetValue(100);
    SendCommand(slider, wxEVT_SLIDER, 100);
    Click(Control<wxButton>(IdSettingsToggle));
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).threshold, 224) << "saved before the end";

    midi->Clear();
    frame->Close();
    SendExit(frame);
    ASSERT_TRUE(PumpUntil([this] { return WindowGone(frame); }));
    frame = nullptr;

    EXPECT_EQ(midi->Calls(), (std::vector<std::string>{"reset", "close"}));
    EXPECT_EQ(ReadLines(directory.Path() / "orvex.cfg").size(), 12u);
    const Settings saved = LoadSettingsFile(directory.Prefix());
    EXPECT_EQ(saved.threshold, 100);
    EXPECT_TRUE(saved.showSettings);
    EXPECT_EQ(saved.midiOutDevice, "Synth");
}

INSTANTIATE_TEST_SUITE_P(Camera, ShutdownTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Present" : "Absent"; });

TEST_F(MainWindowTest, WindowWithoutWorkerStillCloses) {
    Open();
    ASSERT_TRUE(CloseAndWait());
    EXPECT_EQ(ReadLines(directory.Path() / "orvex.cfg").size(), 12u);
}

// Real key presses, whichever control has the keyboard: F1 opens the About
// box, Alt+X ends the run.
TEST_F(MainWindowTest, KeyboardShortcutsReachTheirCommands) {
    WindowOptions options;
    options.cameras = {};
    Open(options);
    frame->Raise();
    Control<wxCheckBox>(IdOutputMidiCheck)->SetFocus();
    Pump();
    wxUIActionSimulator keys;

    keys.Char(WXK_F1);
    ASSERT_TRUE(PumpUntil([this] { return !messages.empty(); }));
    EXPECT_EQ(messages[0].caption, "About ORVEX");

    Control<wxComboBox>(IdModeCombo)->SetFocus();
    Pump();
    keys.Char('x', wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([this] { return WindowGone(frame); }));
    frame = nullptr;
    EXPECT_EQ(ReadLines(directory.Path() / "orvex.cfg").size(), 12u);
}

}  // namespace
}  // namespace orvex::test
