// Save As without a window: the name check, the overwrite question and a
// failed save, as the window's Save As command relies on them.

#include <filesystem>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

namespace fs = std::filesystem;

// Each test gets one incremental mode on a fresh rig; some tests add a note mode on the same port.
class SaveAs : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const {
        // PresetFiles::FileName builds the file name, so the path matches what the name check
        // looks for.
        return mode.GetPresetDirectory() + orvex::PresetFiles::FileName(name);
    }

    // The mode after the user loaded "loaded" and edited it.
    void Edited() {
        // The mode ends up named "loaded" with unsaved edits, so each test can see whether the
        // name and modified flag survive.
        mode.SetPresetName("loaded");
        mode.SetRanges(ranges);
        mode.SetRow(AxisX, 0, {true, 0, 7, false});
    }

    ModeRig rig;
    IncrementalMode mode{&rig.port, rig.directory.Prefix()};
    const Ranges ranges{{10, 100, 0, 127, 5, 90}};
    // How a file saved with those ranges begins.
    const std::string savedHead = "Mode:Incremental\nXMin:10\nXMax:100\n";
};

// The check is case-sensitive ("Stored" is free), it adds ".vxp" itself ("stored.vxp" is free), it
// keeps a leading space, and it refuses backslashes and embedded NULs.
TEST_F(SaveAs, NameCheckTellsInvalidStoredAndFreeNamesApart) {
    ASSERT_TRUE(mode.SavePreset("stored"));
    NoteMode note{&rig.port, rig.directory.Prefix()};
    const struct {
        std::string name;
        PresetNameCheck expected;
    } cases[] = {
        {"", PresetNameCheck::Invalid},
        {"a/b", PresetNameCheck::Invalid},
        {"..\\stored", PresetNameCheck::Invalid},
        {std::string("st\0red", 6), PresetNameCheck::Invalid},
        {"stored", PresetNameCheck::Exists},
        {"Stored", PresetNameCheck::Free},
        {"stored.vxp", PresetNameCheck::Free},
        {" stored", PresetNameCheck::Free},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mode.Presets().Check(c.name), c.expected);
    }
    // Each mode has its own names.
    EXPECT_EQ(note.Presets().Check("stored"), PresetNameCheck::Free);
}

TEST_F(SaveAs, InvalidNameWritesNothingAndKeepsTheModesState) {
    Edited();
    // The invalid names are refused even with overwrite allowed, before any directory is created.
    for (const std::string& name : {std::string(), std::string("a/b"), std::string("a\\b")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mode.SavePresetAs(name, true), SaveAsResult::InvalidName);
    }
    EXPECT_EQ(mode.GetPresetName(), "loaded");
    EXPECT_TRUE(mode.Modified());
    EXPECT_FALSE(fs::exists(rig.directory.Path() / "presets"));
}

TEST_F(SaveAs, StoredNameAsksFirstAndOverwritesOnlyWhenAllowed) {
    ASSERT_TRUE(mode.SavePreset("alpha"));
    const std::string before = ReadFile(Path("alpha"));
    Edited();

    // Without permission to overwrite, an existing name only returns NeedsOverwrite; the file,
    // name and modified flag are not touched.
    EXPECT_EQ(mode.SavePresetAs("alpha", false), SaveAsResult::NeedsOverwrite);
    EXPECT_EQ(ReadFile(Path("alpha")), before);
    EXPECT_EQ(mode.GetPresetName(), "loaded");
    EXPECT_TRUE(mode.Modified());

    // With permission, the file is replaced, its name becomes the preset name and the modified
    // flag clears.
    EXPECT_EQ(mode.SavePresetAs("alpha", true), SaveAsResult::Saved);
    EXPECT_TRUE(ReadFile(Path("alpha")).starts_with(savedHead));
    EXPECT_EQ(mode.GetPresetName(), "alpha");
    EXPECT_FALSE(mode.Modified());
}

TEST_F(SaveAs, FreeNameIsSavedListedAndBecomesThePresetName) {
    Edited();
    // A free name needs no permission: false still saves.
    EXPECT_EQ(mode.SavePresetAs("fresh", false), SaveAsResult::Saved);
    EXPECT_EQ(mode.ListPresets(), (std::vector<std::string>{"", "fresh"}));
    EXPECT_EQ(mode.GetPresetName(), "fresh");
    EXPECT_FALSE(mode.Modified());
    EXPECT_TRUE(ReadFile(Path("fresh")).starts_with(savedHead));
}

TEST_F(SaveAs, FailedSaveKeepsThePreviousFileAndTheModesState) {
    // A directory in the preset's place cannot be replaced.
    ASSERT_TRUE(mode.EnsurePresetDirectories());
    // The file inside makes the directory non-empty, so the save cannot replace it.
    fs::create_directory(Path("blocked"));
    WriteFile(Path("blocked") + "/inside", "x");
    Edited();
    EXPECT_EQ(mode.SavePresetAs("blocked", true), SaveAsResult::Failed);
    EXPECT_TRUE(fs::is_directory(Path("blocked")));

    // A file in the preset root's place: no directory can be made.
    NoteMode note{&rig.port, rig.directory.Prefix() + "other/"};
    fs::create_directory(rig.directory.Path() / "other");
    WriteFile(rig.directory.Prefix() + "other/presets", "not a directory");
    note.SetPresetName("loaded");
    note.SetStep(0, 0, {true, 0, 60});
    EXPECT_EQ(note.SavePresetAs("new", false), SaveAsResult::Failed);

    // After both failures each mode keeps the name "loaded" and its modified flag.
    for (const Mode* m : {static_cast<const Mode*>(&mode), static_cast<const Mode*>(&note)}) {
        EXPECT_EQ(m->GetPresetName(), "loaded");
        EXPECT_TRUE(m->Modified());
    }
}

}  // namespace
}  // namespace orvex::test
