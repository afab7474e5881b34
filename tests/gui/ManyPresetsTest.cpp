#include <filesystem>
#include <fstream>

#include <wx/combobox.h>
#include <wx/display.h>

#include "MainWindowFixture.h"
#include "ui/PresetChooser.h"

namespace orvex::test {
namespace {

// A mode folder holding 20,000 presets: the window comes up with all of them
// in the chooser, in order after the empty entry; the chooser pops up within the screen's
// work area (its rows are far taller than any window the X server allows),
// follows mode
// switches, and the window closes again. (The fixture's 20 s waits are only
// a guard against a hang; speed is the benchmark's business.)
TEST_F(MainWindowTest, TwentyThousandPresetsFillTheChooserAndTheWindowCloses) {
    constexpr int presetCount = 20000;
    const std::filesystem::path folder = directory.Path() / "presets" / "incremental";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < presetCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "preset%05d.vxp", i);
        std::ofstream(folder / name) << "Mode:Incremental\n";
    }

    WindowOptions options;
    options.cameras = {};
    Open(options);
    auto* chooser = Control<PresetChooser>(IdPresetCombo);
    ASSERT_EQ(chooser->GetCount(), static_cast<unsigned>(presetCount + 1));
    EXPECT_EQ(chooser->GetString(0), "");
    EXPECT_EQ(chooser->GetString(1), "preset00000");
    EXPECT_EQ(chooser->GetString(presetCount), "preset19999");
    EXPECT_EQ(chooser->GetValue(), "");

    chooser->Popup();
    Pump();
    ASSERT_TRUE(chooser->IsPopupShown());
    const wxRect workArea = wxDisplay(0u).GetClientArea();
    EXPECT_LE(chooser->GetPopupWindow()->GetSize().y, workArea.height);
    chooser->Dismiss();
    Pump();
    EXPECT_EQ(chooser->FindString("preset12345"), 12346);

    // Away to the note mode, which has none, and back: the list is emptied
    // and filled again whole.
    auto* modes = Control<wxComboBox>(IdModeCombo);
    for (const int mode : {1, 0}) {
        modes->SetSelection(mode);
        SendCommand(modes, wxEVT_COMBOBOX, mode);
        EXPECT_EQ(chooser->GetCount(), mode == 1 ? 1u : presetCount + 1u);
    }
    EXPECT_EQ(chooser->GetString(presetCount), "preset19999");

    StartWorker();
    EXPECT_TRUE(CloseAndWait());
}

}  // namespace
}  // namespace orvex::test
