/*
 * Drives the preset buttons of the incremental mode (Save As, Save, Delete, Init, Reload and the
 * chooser) through the scripted dialogs. It checks what each one shows, which preset files it
 * writes or removes, and the edit marker and preset name it leaves. Names that are refused, taken,
 * or rejected by the file system send the user back to Save As. A preset written for the other
 * mode is refused on load and changes nothing.
 */
#include <filesystem>

#include "CommandsFixture.h"

namespace orvex::test {
namespace {

// The style of every plain warning these commands show.
constexpr long warningStyle = wxOK | wxICON_EXCLAMATION;

TEST_F(ModeCommandsTest, SaveAsOfAnExistingNameAsksAndReturnsToTheDialogOnNo) {
    Open();
    SaveAs("alpha");
    ASSERT_TRUE(FileExists(PresetPath("incremental", "alpha")));
    EXPECT_EQ(PresetNameShown(), "alpha");

    // Change what a preset holds, behind an unchanged name.
    Clear(RangeField(IdXAxisPanel, 0));
    Type(RangeField(IdXAxisPanel, 0), "33");
    ChooseXController("007 - Volume");
    ASSERT_TRUE(MarkerShown());
    messages.clear();
    offered.clear();

    // First "alpha" is asked about and refused with No, so the dialog comes back. The second
    // "alpha" is confirmed with Yes, and the preset is overwritten.
    textAnswers = {{wxID_OK, "alpha"}, {wxID_OK, "alpha"}};
    questionAnswers = {wxNO, wxYES};
    Press(IdSaveAsButton);

    // The chooser's text first, then the name typed last.
    EXPECT_EQ(offered, (std::vector<wxString>{"alpha", "alpha"}));
    ASSERT_EQ(messages.size(), 2u);
    for (const ShownMessage& shown : messages) {
        EXPECT_EQ(shown.text,
                  "A preset with this name already exists. Do you wish to overwrite it?");
        EXPECT_EQ(shown.caption, "Overwrite");
        // The question is asked once for each attempt, so two identical questions.
        EXPECT_EQ(shown.style, wxYES_NO | wxICON_QUESTION);
    }
    const std::string saved = ReadPreset("incremental", "alpha");
    // 33 is the value typed into X field 0, and 7 comes from "007 - Volume".
    EXPECT_NE(saved.find("XMin:33\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("XAxisControl1Control:7\n"), std::string::npos) << saved;
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(frame->State().Modes()[0]->Modified());
}

TEST_F(ModeCommandsTest, SaveAsRefusesEmptyNamesAndSeparatorsAndOffersTheTextAgain) {
    Open();
    ChooseXController("007 - Volume");
    // Three invalid names, then an empty queue, so the fourth showing is cancelled. offered starts
    // with "", the chooser's empty text.
    textAnswers = {{wxID_OK, ""}, {wxID_OK, "a/b"}, {wxID_OK, "a\\b"}};
    Press(IdSaveAsButton);  // the fourth showing is cancelled

    EXPECT_EQ(offered, (std::vector<wxString>{"", "", "a/b", "a\\b"}));
    ASSERT_EQ(messages.size(), 3u);
    for (const ShownMessage& shown : messages) {
        EXPECT_EQ(shown.text, "Please enter a valid filename");
        EXPECT_EQ(shown.caption, "Save As");
        EXPECT_EQ(shown.style, warningStyle);
    }
    // Only the empty entry is listed, so nothing was saved.
    EXPECT_EQ(frame->State().Modes()[0]->ListPresets(), (std::vector<std::string>{""}));
    // "a/b" created no subdirectory named a.
    EXPECT_FALSE(std::filesystem::exists(directory.Prefix() + "presets/incremental/a"));
    EXPECT_TRUE(MarkerShown());
}

TEST_F(ModeCommandsTest, SaveAsOfANameTheFileSystemRefusesWarnsAndOffersItAgain) {
    Open();
    ChooseXController("007 - Volume");
    // 300 characters is more than common file systems accept for one file name, so the write
    // itself fails.
    const wxString tooLong(wxUniChar('n'), 300);
    textAnswers = {{wxID_OK, tooLong}};
    Press(IdSaveAsButton);

    // The rejected name is offered again, and the then-empty queue cancels that showing.
    EXPECT_EQ(offered, (std::vector<wxString>{"", tooLong}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to save. Please make sure the filename is valid.");
    EXPECT_EQ(messages[0].caption, "Save As");
    EXPECT_EQ(messages[0].style, warningStyle);
    EXPECT_TRUE(MarkerShown());
    // The failed save leaves the preset name and the chooser unchanged.
    EXPECT_EQ(frame->State().Modes()[0]->GetPresetName(), "");
    EXPECT_EQ(PresetCombo()->GetCount(), 1u);
}

TEST_F(ModeCommandsTest, SaveWithTheEmptyEntryDoesNothing) {
    Open();
    ChooseXController("007 - Volume");
    ASSERT_EQ(PresetCombo()->GetValue(), "");
    Press(IdSaveButton);
    // With the empty entry chosen, Save shows no dialog, no message and writes no ".vxp" file.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(std::filesystem::exists(directory.Prefix() + "presets/incremental/.vxp"));
    EXPECT_TRUE(MarkerShown());
    EXPECT_TRUE(offered.empty());
}

TEST_F(ModeCommandsTest, SaveWritesTheChosenPresetAndClearsTheMarker) {
    Open();
    SaveAs("beta");
    ChooseXController("007 - Volume");
    Press(IdSaveButton);
    EXPECT_TRUE(messages.empty());
    // Save overwrites the chosen preset without asking, and clears the marker.
    EXPECT_FALSE(MarkerShown());
    EXPECT_NE(ReadPreset("incremental", "beta").find("XAxisControl1Control:7\n"),
              std::string::npos);
}

TEST_F(ModeCommandsTest, DeletingTheLoadedPresetLeavesNothingChosen) {
    Open();
    SaveAs("beta");
    SaveAs("gamma");
    ChoosePreset("beta");
    ASSERT_EQ(PresetNameShown(), "beta");

    Press(IdDeleteButton);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(FileExists(PresetPath("incremental", "beta")));
    EXPECT_TRUE(FileExists(PresetPath("incremental", "gamma")));
    EXPECT_EQ(PresetCombo()->GetCount(), 2u);  // "" and gamma
    // Nothing is selected after the delete, and the chooser text is empty.
    EXPECT_EQ(PresetCombo()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(PresetCombo()->GetValue(), "");
    EXPECT_EQ(PresetNameShown(), "");
    // The mode still holds "beta" as its preset name, while the window shows none.
    EXPECT_EQ(frame->State().Modes()[0]->GetPresetName(), "beta");

    Press(IdSaveAsButton);  // cancelled
    // Save As now offers the chooser's empty text, not the deleted name.
    EXPECT_EQ(offered.back(), "");
}

TEST_F(ModeCommandsTest, DeleteRefillsTheMarkerFromTheModesOwnState) {
    // A panel edit and Init both mark the mode itself, so deleting a preset
    // keeps the marker of its unsaved edits.
    struct Case {
        const char* name;
        bool init;
        bool markerAfterDelete;
    };
    for (const Case& c : {Case{"panel edit", false, true}, Case{"Init", true, true}}) {
        SCOPED_TRACE(c.name);
        Open();
        SaveAs("one");
        ChooseXController("007 - Volume");
        if (c.init) Press(IdInitButton);
        ASSERT_TRUE(MarkerShown());
        Press(IdDeleteButton);
        EXPECT_EQ(MarkerShown(), c.markerAfterDelete);
        // Each case opens its own window, so the previous one must be closed and waited for first.
        ASSERT_TRUE(CloseAndWait());
    }
}

TEST_F(ModeCommandsTest, InitActivatesDefaultsAndReloadBringsThePresetBack) {
    Open();
    ChooseXController("007 - Volume");
    SaveAs("delta");
    ASSERT_FALSE(MarkerShown());

    Press(IdInitButton);
    // Init resets the controller to its default, "000 - ", and marks the mode as modified, while
    // the preset name stays.
    EXPECT_EQ(XControllerShown(), "000 - ");
    EXPECT_TRUE(MarkerShown());
    EXPECT_TRUE(frame->State().Modes()[0]->Modified());
    EXPECT_EQ(PresetNameShown(), "delta");
    EXPECT_EQ(PresetCombo()->GetValue(), "delta");

    // Reload reads "delta" back from its file, so the marker clears without a message.
    Press(IdReloadButton);
    EXPECT_EQ(XControllerShown(), "007 - Volume");
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(frame->State().Modes()[0]->Modified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ModeCommandsTest, ChoosingAPresetLoadsItAndTheEmptyEntryLoadsNothing) {
    Open();
    Clear(RangeField(IdXAxisPanel, 1));
    Type(RangeField(IdXAxisPanel, 1), "90");
    SaveAs("epsilon");
    Press(IdInitButton);
    Clear(RangeField(IdXAxisPanel, 1));
    Type(RangeField(IdXAxisPanel, 1), "50");

    // Choosing the empty entry loads nothing: the unsaved 50 and the marker stay, and Reload is
    // still enabled.
    ChoosePreset("");
    EXPECT_EQ(frame->State().Snapshot().ranges[1], 50);
    EXPECT_TRUE(MarkerShown());
    EXPECT_TRUE(Control<wxButton>(IdReloadButton)->IsEnabled());

    ChoosePreset("epsilon");
    // 90 is the X maximum saved into "epsilon", which replaces the unsaved 50.
    EXPECT_EQ(frame->State().Snapshot().ranges[1], 90);
    EXPECT_EQ(RangeField(IdXAxisPanel, 1)->GetValue(), "90");
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(PresetNameShown(), "epsilon");
}

TEST_F(ModeCommandsTest, APresetOfTheOtherModeFailsToLoadAndChangesNothing) {
    std::filesystem::create_directories(directory.Path() / "presets" / "incremental");
    // Written before Open so the chooser lists it. The "Mode:Note" line makes it a preset of the
    // other mode, stored in the incremental directory.
    std::ofstream(PresetPath("incremental", "stray")) << "Mode:Note\nXMin:40\n";
    Open();
    ChooseXController("007 - Volume");

    ChoosePreset("stray");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to load stray.vxp");
    EXPECT_EQ(messages[0].caption, "Load");
    EXPECT_EQ(messages[0].style, warningStyle);
    EXPECT_EQ(PresetNameShown(), "");
    EXPECT_EQ(frame->State().Modes()[0]->GetPresetName(), "");
    EXPECT_TRUE(MarkerShown());
    // The file's XMin:40 was not applied: the X minimum is still 0.
    EXPECT_EQ(frame->State().Snapshot().ranges[0], 0);
}

}  // namespace
}  // namespace orvex::test
