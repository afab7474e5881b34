// The common part of the preset files: directories, listing, deletion, the
// "Mode:" line, the range lines and the safety of saving.

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh ModeRig and one incremental and one note mode that share its port and
// program directory, so presets saved by one mode sit beside the other's.
class PresetFiles : public ::testing::Test {
protected:
    // The preset directory already ends in a separator, so the name and ".vxp" are appended
    // directly; "ranged" becomes ".../presets/incremental/ranged.vxp".
    std::string IncrementalPath(const std::string& name) const {
        return incremental.GetPresetDirectory() + name + ".vxp";
    }
    std::string NotePath(const std::string& name) const {
        return note.GetPresetDirectory() + name + ".vxp";
    }
    bool LoadIncremental(const std::string& name) { return incremental.LoadPreset(name); }
    bool LoadNote(const std::string& name) { return note.LoadPreset(name); }
    // The incremental mode's range end (0 XMin .. 5 ZMax).
    int RangeEnd(int index) const { return incremental.GetRanges()[index]; }

    // Members are built in declaration order, so the rig must come first: both modes' initializers
    // read its port and directory prefix.
    ModeRig rig;
    IncrementalMode incremental{&rig.port, rig.directory.Prefix()};
    NoteMode note{&rig.port, rig.directory.Prefix()};
};

TEST_F(PresetFiles, DirectoriesAreNamedAfterTheModes) {
    // The mode directory is the program prefix, then "presets/", then the mode's lower-case
    // folder, ending in a separator.
    EXPECT_EQ(incremental.GetPresetDirectory(), rig.directory.Prefix() + "presets/incremental/");
    EXPECT_EQ(note.GetPresetDirectory(), rig.directory.Prefix() + "presets/note/");
    // A program directory given without its separator gets one.
    IncrementalMode bare(&rig.port, rig.directory.Path().string());
    EXPECT_EQ(bare.GetPresetDirectory(), rig.directory.Prefix() + "presets/incremental/");
}

TEST_F(PresetFiles, FreshProgramListsOnlyTheEmptyEntryAndTheFirstSaveCreatesTheDirectories) {
    // The list always begins with an empty entry, which is the whole list when no file exists, and
    // listing creates no directory.
    EXPECT_EQ(incremental.ListPresets(), std::vector<std::string>{""});
    EXPECT_FALSE(fs::exists(rig.directory.Path() / "presets"));

    EXPECT_TRUE(incremental.SavePreset("First"));
    // Saving creates the missing "presets" root and the mode's folder below it.
    EXPECT_TRUE(fs::is_directory(rig.directory.Path() / "presets" / "incremental"));
    EXPECT_EQ(incremental.ListPresets(), (std::vector<std::string>{"", "First"}));
    // The note mode looks in its own folder, so the incremental preset does not appear in its
    // list.
    EXPECT_EQ(note.ListPresets(), std::vector<std::string>{""});
    // Each mode sees its own presets only; a name that would leave the
    // directory is never found.
    EXPECT_EQ(incremental.Presets().Check("First"), PresetNameCheck::Exists);
    EXPECT_NE(note.Presets().Check("First"), PresetNameCheck::Exists);
    EXPECT_NE(incremental.Presets().Check("../incremental/First"), PresetNameCheck::Exists);
}

TEST_F(PresetFiles, ListingTakesPresetFilesOnlySortedAfterTheEmptyEntry) {
    ASSERT_TRUE(note.EnsurePresetDirectories());
    // Only names ending exactly in lower-case ".vxp" with a non-empty stem are listed, so ".vxp",
    // "upper.VXP" and "x.vxp.bak" are dropped; spaces stay in a name, and the stems are sorted:
    // "Alpha", "mid dle", "zeta".
    for (const char* file : {"zeta.vxp", "Alpha.vxp", "mid dle.vxp", ".vxp", "notes.txt",
                             "upper.VXP", "left.tmp", "x.vxp.bak"}) {
        WriteFile(note.GetPresetDirectory() + file, "Mode:Note\n");
    }
    // A directory whose name looks like a preset is not listed either.
    fs::create_directory(note.GetPresetDirectory() + "folder.vxp");
    EXPECT_EQ(note.ListPresets(), (std::vector<std::string>{"", "Alpha", "mid dle", "zeta"}));
}

// Delete returns true only when it removed a file, so the second call on the same name returns
// false.
TEST_F(PresetFiles, DeleteRemovesTheFileAndReportsWhetherItDid) {
    ASSERT_TRUE(note.SavePreset("gone"));
    EXPECT_TRUE(note.DeletePreset("gone"));
    EXPECT_FALSE(fs::exists(NotePath("gone")));
    EXPECT_FALSE(note.DeletePreset("gone"));
}

TEST_F(PresetFiles, NamesThatWouldLeaveThePresetDirectoryAreRefused) {
    // The file sits two levels above "presets/incremental/", exactly where "../../outside" would
    // lead.
    const std::string outside = rig.directory.Prefix() + "outside.vxp";
    WriteFile(outside, "Mode:Incremental\nXMin:5\n");
    ASSERT_TRUE(incremental.EnsurePresetDirectories());
    // The refused names are parent steps with either separator, a subfolder, the empty name, an
    // absolute path, and a five-character name with an embedded NUL.
    const std::vector<std::string> names = {"../../outside", "..\\..\\outside",       "a/b", "",
                                            "/tmp/x",        std::string("nul\0l", 5)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(incremental.SavePreset(name));
        EXPECT_FALSE(LoadIncremental(name));
        EXPECT_FALSE(incremental.DeletePreset(name));
    }
    // After every refusal the ranges keep their defaults, the outside file is unchanged, and no
    // preset file was created.
    EXPECT_EQ(incremental.GetRanges(), Ranges{});
    EXPECT_EQ(ReadFile(outside), "Mode:Incremental\nXMin:5\n");
    EXPECT_EQ(incremental.ListPresets(), std::vector<std::string>{""});
}

TEST_F(PresetFiles, RangeLinesFollowTheModeLineAndReachTheAxisFields) {
    Ranges ranges;
    // Index 0 is X minimum, 1 is X maximum and 4 is Z minimum; the other ends keep their defaults
    // of 0 and 127, as the expected text shows.
    ranges[0] = 10;
    ranges[1] = 100;
    ranges[4] = -3;
    incremental.SetRanges(ranges);
    ASSERT_TRUE(incremental.SavePreset("ranged"));
    const std::string text = ReadFile(IncrementalPath("ranged"));
    // Six range lines in X, Y, Z order, minimum before maximum, come right after the mode line,
    // and the axis fields begin after them.
    const std::string head =
        "Mode:Incremental\nXMin:10\nXMax:100\nYMin:0\nYMax:127\nZMin:-3\nZMax:127\n"
        "XAxisEnabled:1\n";
    EXPECT_EQ(text.substr(0, head.size()), head);

    // Clearing the ranges first means only the load can bring back 10, 100 and -3.
    incremental.SetRanges(Ranges{});
    ASSERT_TRUE(LoadIncremental("ranged"));
    EXPECT_EQ(incremental.GetRanges(), ranges);
}

TEST_F(PresetFiles, UnreadableRangeValuesGiveZero) {
    ASSERT_TRUE(incremental.EnsurePresetDirectories());
    // "abc" and an empty value both read as 0, while " 7" with a leading space still reads as 7.
    WriteFile(IncrementalPath("bad"), "Mode:Incremental\nXMin:abc\nYMax:\nZMin: 7\n");
    ASSERT_TRUE(LoadIncremental("bad"));
    EXPECT_EQ(RangeEnd(0), 0);
    EXPECT_EQ(RangeEnd(3), 0);
    EXPECT_EQ(RangeEnd(4), 7);
    EXPECT_EQ(RangeEnd(1), 127);  // no line: kept
}

TEST_F(PresetFiles, NoteModeNeitherWritesNorReadsRanges) {
    ASSERT_TRUE(note.SavePreset("plain"));
    // Searching for "Min:" catches the XMin, YMin and ZMin lines at once.
    EXPECT_EQ(ReadFile(NotePath("plain")).find("Min:"), std::string::npos);
    WriteFile(NotePath("plain"), "Mode:Note\nXMin:10\nXMax:20\nZMin:1\nQuadrant1Seq1Note:33\n");
    ASSERT_TRUE(LoadNote("plain"));
    EXPECT_EQ(note.GetRanges(), Ranges{});
    // The file counts quadrants and steps from 1, so Quadrant1Seq1 is Step(0, 0); the step is read
    // even though the range lines around it are ignored.
    EXPECT_EQ(note.Step(0, 0).number, 33);
}

TEST_F(PresetFiles, EmptyLinesBeforeTheModeLineAreSkipped) {
    ASSERT_TRUE(note.EnsurePresetDirectories());
    // Blank lines are skipped both before the mode line and between fields; Quadrant2Seq3 is
    // Step(1, 2).
    WriteFile(NotePath("spaced"), "\n\nMode:Note\n\nQuadrant2Seq3Note:64\n");
    ASSERT_TRUE(LoadNote("spaced"));
    EXPECT_EQ(note.Step(1, 2).number, 64);
}

// Loading in two halves: reading leaves the mode alone (no note stops, no
// entry changes), applying uses only what was read, whatever the file holds
// by then; a name no file may have reads as nothing to apply.
TEST_F(PresetFiles, ReadingTouchesNoEntryAndApplyingNoFile) {
    Ranges ranges;
    ranges[0] = 10;
    incremental.SetRanges(ranges);
    ASSERT_TRUE(incremental.SavePreset("split"));
    incremental.SetRanges(Ranges{});
    incremental.SetRow(AxisX, 0, {true, 0, 1, false});
    incremental.Process(1, 64, 0, 50);
    rig.TakeBytes();

    // ReadPreset only checks the name and reads the text; named tells whether the name was
    // accepted at all.
    const PresetText preset = incremental.ReadPreset("split");
    EXPECT_TRUE(preset.named);
    ASSERT_TRUE(preset.text.has_value());
    // Reading sent no bytes (no Note Off), and both the row and the range still hold their
    // pre-read values.
    EXPECT_TRUE(rig.TakeBytes().empty());
    EXPECT_TRUE(incremental.Row(AxisX, 0).enabled);
    EXPECT_EQ(RangeEnd(0), 0);

    // Deleting the file before applying shows that ApplyPreset works only from the text already
    // read.
    ASSERT_TRUE(fs::remove(IncrementalPath("split")));
    EXPECT_TRUE(incremental.ApplyPreset("split", preset));
    EXPECT_EQ(RangeEnd(0), 10);
    EXPECT_FALSE(incremental.Row(AxisX, 0).enabled);

    // A refused name gives named false, and applying that result returns false.
    for (const char* refused : {"", "a/b"}) {
        const PresetText nothing = incremental.ReadPreset(refused);
        EXPECT_FALSE(nothing.named) << refused;
        EXPECT_FALSE(incremental.ApplyPreset(refused, nothing)) << refused;
    }
}

TEST_F(PresetFiles, FileOfAnotherModeIsListedButFailsAfterStoppingTheNotes) {
    ASSERT_TRUE(incremental.SavePreset("foreign"));
    ASSERT_TRUE(note.EnsurePresetDirectories());
    // The copy keeps its "Mode:Incremental" line, but its ".vxp" name is enough for the note
    // folder to list it.
    fs::copy_file(IncrementalPath("foreign"), NotePath("foreign"));
    EXPECT_EQ(note.ListPresets(), (std::vector<std::string>{"", "foreign"}));

    note.SetStep(0, 0, {true, 0, 60});
    note.Process(1, 0, 0, 50);
    rig.TakeBytes();
    const unsigned changes = note.Changes();
    EXPECT_FALSE(LoadNote("foreign"));
    // 0x80 is a Note Off on the channel-0 step's channel and 0x3C is note 60, so the sounding note
    // is released before the mode line is rejected.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
    EXPECT_EQ(note.Changes(), changes);  // nothing for a page to show again
    EXPECT_EQ(note.Step(0, 0).number, 60);
    // The failed load leaves the modified flag that SetStep set.
    EXPECT_TRUE(note.Modified());
}

// The first non-empty line must equal "Mode:Note" exactly, so a wrong case, a space, a suffix or a
// field line fails the load even though the correct line follows.
TEST_F(PresetFiles, ModeLineMustMatchWholeAndCaseSensitively) {
    ASSERT_TRUE(note.EnsurePresetDirectories());
    for (const std::string& first :
         std::vector<std::string>{"Mode:note", "Mode:Note ", "Mode: Note", "Quadrant1Seq1Note:5",
                                  "mode:Note", "Mode:Notes"}) {
        SCOPED_TRACE(first);
        WriteFile(NotePath("wrong"), first + "\nMode:Note\nQuadrant1Seq1Note:5\n");
        EXPECT_FALSE(LoadNote("wrong"));
        // A rejected file leaves every step at its default, so even the Quadrant1Seq1Note line
        // after it is not read.
        EXPECT_EQ(note.Step(0, 0).number, 0);
    }
}

// Unlike a failed load, a missing file counts as a successful load: notes stop, Changes moves on,
// the entries stay, the name is taken and the modified flag is cleared.
TEST_F(PresetFiles, MissingFileLoadsNothingAndSucceeds) {
    note.SetStep(0, 0, {true, 0, 60});
    note.Process(1, 0, 0, 50);
    rig.TakeBytes();
    const unsigned changes = note.Changes();
    EXPECT_TRUE(LoadNote("absent"));
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
    // This contrasts with the failed load above, where Changes stayed the same.
    EXPECT_NE(note.Changes(), changes);
    EXPECT_TRUE(note.Step(0, 0).enabled);
    EXPECT_EQ(note.GetPresetName(), "absent");
    EXPECT_FALSE(note.Modified());
}

// A directory in a preset's place is an unreadable preset: the load fails
// without an error escaping and changes nothing.
TEST_F(PresetFiles, DirectoryInThePresetsPlaceFailsTheLoad) {
    ASSERT_TRUE(note.EnsurePresetDirectories());
    // A directory with the preset's file name stands where the file would be.
    fs::create_directory(NotePath("folder"));
    note.SetStep(0, 0, {true, 0, 60});
    EXPECT_FALSE(LoadNote("folder"));
    EXPECT_TRUE(note.Step(0, 0).enabled);
}

// An empty file has no mode line, yet it loads successfully.
TEST_F(PresetFiles, EmptyFileChangesNothingButStopsNotesAndRestartsCycles) {
    note.SetStep(0, 0, {true, 0, 60});
    note.SetStep(0, 1, {true, 0, 62});
    note.Process(1, 0, 0, 50);
    rig.TakeBytes();
    ASSERT_TRUE(note.EnsurePresetDirectories());
    WriteFile(NotePath("empty"), "");
    EXPECT_TRUE(LoadNote("empty"));
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
    // The second step keeps its entry, because the empty file changed nothing.
    EXPECT_EQ(note.Step(0, 1), (ControlEntry{true, 0, 62, false}));
    note.Process(1, 0, 0, 50);
    // The next frame starts note 60 again (0x90 Note On, velocity 0x64) rather than moving on to
    // step two's note 62, so the step cycle began again.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x90, 0x3C, 0x64}));
}

TEST_F(PresetFiles, CarriageReturnLineEndsReadLikeLineFeeds) {
    std::string crlf;
    // Each LF in the fixture becomes CR LF.
    for (char c : Fixture("IncrementalExample.vxp")) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    ASSERT_TRUE(incremental.EnsurePresetDirectories());
    WriteFile(IncrementalPath("windows"), crlf);
    ASSERT_TRUE(LoadIncremental("windows"));
    // The CR before each LF does not disturb the numbers, and the save below writes LF endings
    // only, so it matches the fixture byte for byte.
    EXPECT_EQ(incremental.GetRanges(), (Ranges{{10, 100, 0, 127, 5, 90}}));
    ASSERT_TRUE(incremental.SavePreset("windows"));
    EXPECT_EQ(ReadFile(IncrementalPath("windows")), Fixture("IncrementalExample.vxp"));
}

// A write error (here the file size limit) fails the save and leaves the
// previous preset as it was, with no half-written file beside it.
TEST_F(PresetFiles, WriteErrorKeepsThePreviousFile) {
    ASSERT_TRUE(incremental.SavePreset("kept"));
    const std::string before = ReadFile(IncrementalPath("kept"));
    incremental.SetRow(AxisX, 0, {true, 3, 7, true});

    // The soft file-size limit drops to 100 bytes, so the save's write runs past it; saved keeps
    // the old limits so both can be restored right after the save.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, POSIX makes the oversized write fail with an error instead of killing
    // the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedOk = incremental.SavePreset("kept");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(ReadFile(IncrementalPath("kept")), before);
    EXPECT_EQ(incremental.ListPresets(), (std::vector<std::string>{"", "kept"}));
    // The save's temporary "kept.tmp" is not left beside the preset.
    EXPECT_FALSE(fs::exists(incremental.GetPresetDirectory() + "kept.tmp"));
}

TEST_F(PresetFiles, SaveThatCannotReplaceTheFileFails) {
    ASSERT_TRUE(note.EnsurePresetDirectories());
    // A file inside the directory keeps it from being empty, so no file can take its place.
    fs::create_directory(NotePath("blocked"));
    WriteFile(NotePath("blocked") + "/inside", "x");
    EXPECT_FALSE(note.SavePreset("blocked"));
    EXPECT_TRUE(fs::is_directory(NotePath("blocked")));
    EXPECT_FALSE(fs::exists(note.GetPresetDirectory() + "blocked.tmp"));
}

TEST_F(PresetFiles, PresetRootThatIsAFileFailsSaveAndLoad) {
    // A plain file named "presets" stands where the preset root directory would go.
    WriteFile(rig.directory.Prefix() + "presets", "not a directory");
    EXPECT_FALSE(note.EnsurePresetDirectories());
    EXPECT_FALSE(note.SavePreset("any"));
    // Loading fails here rather than taking the missing-file path that succeeds.
    EXPECT_FALSE(LoadNote("any"));
}

}  // namespace
}  // namespace orvex::test
