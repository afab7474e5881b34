/*
 * Checks the MIDI menu and the MIDI output against a live JACK server, using the real RtMidi back
 * end instead of the recording one. A JackDump taken from the environment stands for a running
 * jack_midi_dump client. Each test opens the window with OpenOnJack and then drives bytes either
 * straight through the window's open port or from a circling synthetic camera through the current
 * mode. It then reads what the dump captured after a marked count, and on close checks which
 * output name the settings file kept.
 */
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <wx/menu.h>

#include "MainWindowFixture.h"
#include "midi/MidiOutput.h"
#include "midi/RtMidiBackend.h"
#include "modes/IncrementalMode.h"
#include "support/JackDump.h"
#include "support/RunTool.h"

namespace orvex::test {
namespace {

class JackWindowTest : public MainWindowTest {
protected:
    // Read once per test at construction, before SetUp runs; an empty optional means the JACK
    // fixture isn't present.
    std::optional<JackDump> dump = JackDump::FromEnvironment();

    void SetUp() override {
        MainWindowTest::SetUp();
        // Skipping here leaves frame null, so the fixture's TearDown has no window to close.
        if (!dump) GTEST_SKIP() << "needs the orvex_jack fixture";
    }

    // The window on the machine's real MIDI services, where the outputs are
    // the JACK port of jack_midi_dump and the program's own port.
    void OpenOnJack(Settings settings, std::vector<SyntheticCameraProvider::Entry> cameras = {}) {
        // The settings file must exist before the MainFrame is built, because the window reads it
        // during construction.
        SaveSettingsFile(settings, directory.Prefix());
        MainFrameServices services;
        services.cameras = std::make_unique<SyntheticCameraProvider>(std::move(cameras));
        services.midiBackend = std::make_unique<RtMidiBackend>();
        services.programDirectory = directory.Prefix();
        frame = new MainFrame("Kestrane: Orvex", std::move(services));
        frame->Show();
        // Lets the shown window handle its pending events before the test inspects its menu.
        Pump();
    }

    wxMenu* MidiMenu() {
        wxMenuBar* bar = frame->GetMenuBar();
        // Assumes the menu bar has a menu titled "MIDI"; FindMenu's index is passed straight to
        // GetMenu.
        return bar->GetMenu(bar->FindMenu("MIDI"));
    }
};

TEST_F(JackWindowTest, MidiMenuListsTheJackOutputOpensItAndSavesItsName) {
    OpenOnJack(Settings{});
    // Google Test evaluates the streamed text only when the check fails, so messages[0] is read
    // only when at least one message exists.
    EXPECT_TRUE(messages.empty()) << messages[0].text;

    wxMenu* midiMenu = MidiMenu();
    // The two outputs, a separator and Refresh.
    ASSERT_EQ(midiMenu->GetMenuItemCount(), 4u);
    EXPECT_EQ(midiMenu->FindItemByPosition(3)->GetId(), IdRefreshMidiOutputs);
    wxMenuItem* item = midiMenu->FindItemByPosition(0);
    EXPECT_EQ(item->GetId(), IdFirstMidiOutput);
    EXPECT_EQ(item->GetItemLabelText(), dump->ListedName());
    // With default settings and no saved name, the first listed output (the dump's port) is the
    // one opened and checked.
    EXPECT_TRUE(item->IsChecked());
    EXPECT_EQ(midiMenu->FindItemByPosition(1)->GetItemLabelText(), "JACK: Orvex virtual output");
    EXPECT_FALSE(midiMenu->FindItemByPosition(1)->IsChecked());

    // Device 0 is open: what goes through the window's port reaches the dump.
    const std::size_t mark = dump->Count();
    SendNoteOn(frame->State().MidiSlot()->Port(), 3, 64, 100);
    // SendNoteOn on channel 3, note 64, velocity 100 gives status 0x90|3 = 0x93, then 0x40 and
    // 0x64 as standard MIDI bytes.
    EXPECT_EQ(dump->BytesAfter(mark, 1), (std::vector<std::uint8_t>{0x93, 0x40, 0x64}));

    StartWorker();
    // The chosen output's name is written to the settings file when the window closes, so closing
    // must finish before the file is read.
    ASSERT_TRUE(CloseAndWait());
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).midiOutDevice, dump->ListedName());
}

// The saved name opens Orvex's own port at start; connected from outside, it
// carries what the mode makes of a camera's picture.
TEST_F(JackWindowTest, OwnPortCarriesTheModesMessagesFromTheCamera) {
    Settings settings;
    settings.midiOutDevice = "JACK: Orvex virtual output";
    // Dark object on white, thresholded plainly.
    settings.threshold = 128;
    settings.invertImage = false;
    std::vector<SyntheticCameraProvider::Entry> cameras;
    cameras.push_back({"Circling", [] {
                           SyntheticCameraOptions options;
                           options.framesPerSecond = 30;
                           return std::make_unique<SyntheticCamera>(options,
                                                                    CirclingObject(320, 240));
                       }});
    OpenOnJack(settings, std::move(cameras));
    EXPECT_TRUE(messages.empty()) << messages[0].text;
    EXPECT_TRUE(MidiMenu()->FindItemByPosition(1)->IsChecked());

    // The cast throws std::bad_cast if mode 0 is not an IncrementalMode, which fails the test.
    auto& mode = dynamic_cast<IncrementalMode&>(*frame->State().Modes().at(0));
    ASSERT_EQ(frame->State().CurrentModeIndex(), 0);
    mode.SetRow(AxisX, 0, {true, 4, 20, false});
    // An empty listing would mean the program's own JACK port was never registered.
    ASSERT_NE(RunTool("jack_lsp Orvex:out"), "");
    // The 2>&1 folds jack_connect's errors into the captured output, so an empty result means the
    // connection was made.
    ASSERT_EQ(RunTool("jack_connect Orvex:out " + dump->PortName() + " 2>&1"), "");

    const std::size_t mark = dump->Count();
    StartWorker();
    std::vector<JackDump::Message> received;
    // Polls the dump with a zero wait while pumping the GUI, until the worker has pushed at least
    // 20 messages.
    ASSERT_TRUE(PumpUntil([&] {
        received = dump->MessagesAfter(mark, 0, std::chrono::milliseconds(0));
        return received.size() >= 20;
    }));
    std::set<int> values;
    for (const auto& message : received) {
        ASSERT_EQ(message.size(), 3u);
        // 0xB4 is a control change on channel 4 and byte 1 is controller 20, which agree with the
        // 4 and 20 in the row set on the X axis.
        EXPECT_EQ(message[0], 0xB4);
        EXPECT_EQ(message[1], 20);
        values.insert(message[2]);
    }
    // A single repeated value would pass the per-message checks, so more than three distinct
    // values shows the controller follows the moving object.
    EXPECT_GT(values.size(), 3u) << "the circling object moves the controller";

    ASSERT_TRUE(CloseAndWait());
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).midiOutDevice, "JACK: Orvex virtual output");
}

}  // namespace
}  // namespace orvex::test
