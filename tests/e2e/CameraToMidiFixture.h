#pragma once

// The real main window as a performer uses it: a camera filming the Stage,
// the RtMidi back end on the private JACK server of the orvex_jack fixture
// (jack_midi_dump listens there), and the settings zone's own controls.
//
// Needs a display (xvfb-run) and the fixture's environment; without the
// fixture the test is skipped.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <RtMidi.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>

#include "MidiStream.h"
#include "Stage.h"
#include "gui/MainWindowFixture.h"
#include "midi/MidiOutput.h"
#include "midi/RtMidiBackend.h"
#include "support/JackDump.h"
#include "ui/PresetChooser.h"
#include "ui/panels/IncrementalAxisPanel.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/NoteModePanel.h"
#include "ui/panels/NoteQuadrantPanel.h"
#include "ui/panels/NoteSelectPanel.h"

namespace orvex::test {

class CameraToMidiTest : public MainWindowTest {
protected:
    static constexpr int pictureWidth = 320;
    static constexpr int pictureHeight = 240;
    // Frames each arrangement of the stage is filmed for: enough for every
    // controller row to send more than once, few enough for a short run.
    static constexpr std::uint64_t framesBeforeCommand = 2;
    static constexpr std::uint64_t framesPerArrangement = 5;

    void SetUp() override {
        MainWindowTest::SetUp();
        if (!dump) GTEST_SKIP() << "needs the orvex_jack fixture (run through ctest)";
    }

    // Dark objects on white, thresholded plainly: settings of the performer's
    // own, written before the window reads them. The preset files of the
    // fixtures folder are in place as well. The saved MIDI device is another
    // listener on the JACK server, so that the window starts with that one
    // and the MIDI menu really switches to the dump.
    void OpenPerformanceWindow() {
        otherListener = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, "orvex-e2e");
        otherListener->openVirtualPort("listener");

        Settings settings;
        settings.threshold = 128;
        settings.invertImage = false;
        settings.midiOutDevice = OtherListenerName();
        SaveSettingsFile(settings, directory.Prefix());

        const std::filesystem::path presets = directory.Path() / "presets" / "incremental";
        std::filesystem::create_directories(presets);
        std::filesystem::copy_file(std::filesystem::path(ORVEX_E2E_FIXTURES) / "modulation.vxp",
                                   presets / "modulation.vxp");

        std::vector<SyntheticCameraProvider::Entry> entries;
        entries.push_back({"Stage Camera", [this] {
                               SyntheticCameraOptions options;
                               options.width = pictureWidth;
                               options.height = pictureHeight;
                               options.framesPerSecond = 50;
                               return std::make_unique<SyntheticCamera>(options, stage.Script());
                           }});
        auto provider = std::make_unique<SyntheticCameraProvider>(std::move(entries));
        cameras = provider.get();

        MainFrameServices services;
        services.cameras = std::move(provider);
        services.midiBackend = std::make_unique<RtMidiBackend>();
        services.programDirectory = directory.Prefix();
        services.frameBegun = [this] { stage.FrameBegun(); };
        frame = new MainFrame("Kestrane: Orvex", std::move(services));
        frame->Show();
        Pump();
    }

    // Picks the MIDI menu's entry with this text, as a click on it does.
    // Returns its position in the menu, or -1 when there is no such entry.
    int ChooseMidiOutput(const std::string& name) {
        wxMenu* midiMenu = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("MIDI"));
        if (midiMenu == nullptr) return -1;
        for (std::size_t i = 0; i < midiMenu->GetMenuItemCount(); ++i) {
            wxMenuItem* item = midiMenu->FindItemByPosition(i);
            if (item->GetItemLabelText() == wxString::FromUTF8(name)) {
                frame->ProcessCommand(item->GetId());
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Films objects at these centres; the command, if any, runs after the
    // first frames of the arrangement and more frames follow it. False when
    // the camera stops delivering.
    [[nodiscard]] bool Film(std::vector<cv::Point> centres,
                            const std::function<void()>& command = {}) {
        stage.Arrange(std::move(centres));
        if (command) {
            if (!FramesFilmed(framesBeforeCommand)) return false;
            command();
        }
        return FramesFilmed(stage.FramesOfArrangement() + framesPerArrangement);
    }

    bool FramesFilmed(std::uint64_t count) {
        return PumpUntil([&] { return stage.FramesOfArrangement() >= count; });
    }

    // Controls of the incremental mode's page: axis 0 X, 1 Y, 2 Z; rows from 0.
    IncrementalAxisPanel& AxisPage(int axis) {
        return FindPanel<IncrementalModePanel>()->GetAxisPanel(axis);
    }
    // Switches the row on and picks channel (0..15) and the control list's
    // entry: "Note Range" or a controller "000 - " to "127 - ".
    void SetUpRow(int axis, int row, int channel, const wxString& control, bool reverse = false) {
        IncrementalAxisPanel& page = AxisPage(axis);
        Click(FindChild<wxCheckBox>(&page, IncrementalAxisPanel::rowSwitchBase + row));
        Choose(FindChild<wxComboBox>(&page, IncrementalAxisPanel::channelListBase + row), channel);
        Choose(FindChild<wxComboBox>(&page, IncrementalAxisPanel::controlListBase + row), control);
        if (reverse)
            Click(FindChild<wxCheckBox>(&page, IncrementalAxisPanel::reverseBoxBase + row));
    }

    // One step of a quadrant (both from 0): its channel, its note and whether
    // the switch is on.
    void SetUpStep(int quadrant, int step, int channel, int note, bool enabled) {
        NoteQuadrantPanel& page = FindPanel<NoteModePanel>()->GetQuadrantPanel(quadrant);
        auto* stepSwitch = FindChild<wxCheckBox>(&page, NoteQuadrantPanel::stepSwitchBase + step);
        if (stepSwitch->GetValue() != enabled) Click(stepSwitch);
        NoteSelectPanel& selector = page.GetStepSelector(step);
        Choose(FindChild<wxComboBox>(&selector, NoteSelectPanel::channelListId), channel);
        Choose(FindChild<wxComboBox>(&selector, NoteSelectPanel::noteListId), note);
    }

    void ChooseMode(int index) { Choose(Control<wxComboBox>(IdModeCombo), index); }
    void ChoosePreset(const wxString& name) { Choose(Control<PresetChooser>(IdPresetCombo), name); }
    void PressRecord() { ClickEnabled(Control<wxBitmapButton>(IdRecordButton)); }
    void PressStop() { ClickEnabled(Control<wxBitmapButton>(IdStopButton)); }
    void ToggleOutputCsv() { Click(Control<wxCheckBox>(IdOutputCsvCheck)); }
    void RefreshCameras() { frame->ProcessCommand(IdRefreshCameras); }

    // Alt+X typed on the keyboard of the virtual display, through the X
    // server, into the focused window. False when the key could not be typed.
    bool TypeAltX() {
        std::atomic<bool> done{false};
        int status = -1;
        // The GUI thread keeps running its events while the key is typed.
        std::thread typist([&] {
            status = std::system(
                "timeout 20 xdotool search --sync --name '^Kestrane: Orvex$' "
                "windowfocus --sync key --clearmodifiers alt+x");
            done = true;
        });
        const bool finished = PumpUntil([&] { return done.load(); });
        typist.join();
        return finished && status == 0;
    }

    // Every message the dump received after mark, once the closing reset of
    // the port has arrived (All Notes Off on channel 16 ends it); at most 10 s.
    Messages ReceivedUntilClosed(std::size_t mark) const {
        const Message lastOfReset = ControlChange(15, 123, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const Messages all = dump->Messages();
            const Messages received(
                all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
            const bool closed = !received.empty() && received.back() == lastOfReset;
            if (closed || std::chrono::steady_clock::now() > deadline) return received;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The name the window's MIDI menu lists the other listener under.
    static std::string OtherListenerName() { return "JACK: orvex-e2e:listener"; }

    std::optional<JackDump> dump = JackDump::FromEnvironment();
    std::unique_ptr<RtMidiIn> otherListener;
    Stage stage{cv::Size(pictureWidth, pictureHeight)};

private:
    // A person can only click a button that is enabled.
    static void ClickEnabled(wxButton* button) {
        EXPECT_TRUE(button->IsEnabled()) << button->GetId() << " is disabled";
        Click(button);
    }

    template <typename T>
    T* FindPanel() {
        for (wxWindow* child : frame->GetChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        ADD_FAILURE() << "no such panel";
        return nullptr;
    }
};

}  // namespace orvex::test
