#include <filesystem>
#include <fstream>

#include <wx/menu.h>

#include "MainWindowFixture.h"
#include "midi/MidiOutput.h"
#include "midi/RtMidiBackend.h"
#include "support/JackDump.h"

namespace orvex::test {
namespace {

// The window on the machine's real MIDI services, where the only output is
// the JACK port of jack_midi_dump.
TEST_F(MainWindowTest, MidiMenuListsTheJackOutputOpensItAndSavesItsName) {
    auto dump = JackDump::FromEnvironment();
    if (!dump) GTEST_SKIP() << "needs the orvex_jack fixture";

    SaveSettingsFile(Settings{}, directory.Prefix());
    MainFrameServices services;
    services.cameras =
        std::make_unique<SyntheticCameraProvider>(std::vector<SyntheticCameraProvider::Entry>{});
    services.midiBackend = std::make_unique<RtMidiBackend>();
    services.programDirectory = directory.Prefix();
    frame = new ZirozeZOREVoreraroriFrame("Kestrane: Orvex", std::move(services));
    frame->Show();
    Pump();
    EXPECT_TRUE(messages.empty()) << messages[0].text;

    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* midiMenu = bar->GetMenu(bar->FindMenu("MIDI"));
    ASSERT_EQ(midiMenu->GetMenuItemCount(), 1u);
    wxMenuItem* item = midiMenu->FindItemByPosition(0);
    EXPECT_EQ(item->GetId(), IdFirstMidiOutput);
    EXPECT_EQ(item->GetItemLabelText(), dump->ListedName());
    EXPECT_TRUE(item->IsChecked());

    // Device 0 is open: what goes through the window's port reaches the dump.
    const std::size_t mark = dump->Count();
    SendNoteOn(frame->State().midiOutput->Port(), 3, 64, 100);
    EXPECT_EQ(dump->BytesAfter(mark, 1), (std::vector<std::uint8_t>{0x93, 0x40, 0x64}));

    StartWorker();
    ASSERT_TRUE(CloseAndWait());
    EXPECT_EQ(LoadSettingsFile(directory.Prefix()).midiOutDevice, dump->ListedName());
}

}  // namespace
}  // namespace orvex::test
