// The modes' own sections of a preset file: byte-exact files compared with
// fixtures, round trips, and the reading rules line by line.

#include <filesystem>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

// These ranges are the ones IncrementalExample.vxp holds.
const Ranges exampleRanges{{10, 100, 0, 127, 5, 90}};

class PresetSection : public ::testing::Test {
protected:
    // The directory ends in a separator, so the name and ".vxp" are appended directly.
    std::string Path(const Mode& mode, const std::string& name) const {
        return mode.GetPresetDirectory() + name + ".vxp";
    }

    // Puts a fixture into a mode's preset directory under the given name.
    void Install(Mode& mode, const std::string& fixture, const std::string& name) {
        // A failed ASSERT here only leaves this helper; the calling test goes on.
        ASSERT_TRUE(mode.EnsurePresetDirectories());
        WriteFile(Path(mode, name), Fixture(fixture));
    }

    // Sets up what IncrementalExample.vxp holds, as a user would.
    static void EditIncrementalExample(IncrementalMode& mode) {
        mode.SetRanges(exampleRanges);
        mode.SetRow(AxisX, 0, {true, 0, 7, false});
        // The rows together cover both reverse values, noteRange as a control, a channel of 15 and
        // a Y axis switched off.
        mode.SetRow(AxisX, 1, {true, 15, noteRange, true});
        mode.SetRow(AxisY, 2, {true, 2, 1, false});
        mode.SetAxisOn(AxisY, false);
        mode.SetRow(AxisZ, 3, {true, 9, 127, true});
    }

    // Sets up what NoteExample.vxp holds.
    static void EditNoteExample(NoteMode& mode) {
        mode.SetStep(0, 0, {true, 0, 60});
        mode.SetStep(0, 1, {false, 0, 62});
        mode.SetStep(0, 2, {true, 0, 64});
        mode.SetStep(1, 0, {false, 5, 48});
        mode.SetStep(1, 2, {true, 5, 67});
        mode.SetStep(2, 0, {false, 3, 50});
        mode.SetStep(3, 1, {true, 15, 0});
        mode.SetStep(3, 3, {true, 15, 127});
    }

    // One line read as a preset of mode would give it.
    static void ReadLine(Mode& mode, const std::string& line) {
        // The mode's own "Mode:" line goes in front so the line is read as a field; named true
        // lets it apply without a file.
        ASSERT_TRUE(mode.ApplyPreset("line", {true, "Mode:" + mode.GetName() + "\n" + line}));
    }

    ModeRig rig;
};

// An edited mode must write IncrementalExample.vxp byte for byte; after its rows and ranges go
// back to defaults it must write IncrementalFresh.vxp.
TEST_F(PresetSection, IncrementalFilesAreByteExact) {
    IncrementalMode mode(&rig.port, rig.directory.Prefix());
    EditIncrementalExample(mode);
    ASSERT_TRUE(mode.SavePreset("example"));
    EXPECT_EQ(ReadFile(Path(mode, "example")), Fixture("IncrementalExample.vxp"));

    // Both the rows and the ranges return to defaults before the fresh file is compared.
    mode.Reset();
    mode.SetRanges(Ranges{});
    ASSERT_TRUE(mode.SavePreset("fresh"));
    EXPECT_EQ(ReadFile(Path(mode, "fresh")), Fixture("IncrementalFresh.vxp"));
}

TEST_F(PresetSection, IncrementalRoundTrip) {
    IncrementalMode mode(&rig.port, rig.directory.Prefix());
    Install(mode, "IncrementalExample.vxp", "example");
    mode.SetRow(AxisX, 0, {true, 1, 2, true});  // edited, then loaded over
    ASSERT_TRUE(mode.LoadPreset("example"));

    EXPECT_EQ(mode.GetRanges(), exampleRanges);
    EXPECT_FALSE(mode.IsAxisOn(AxisY));
    EXPECT_EQ(mode.Row(AxisX, 1), (ControlEntry{true, 15, noteRange, true}));
    EXPECT_EQ(mode.Row(AxisZ, 3), (ControlEntry{true, 9, 127, true}));
    EXPECT_EQ(mode.Row(AxisY, 2), (ControlEntry{true, 2, 1, false}));
    // Loading clears the modified flag and takes the file name as the preset name.
    EXPECT_FALSE(mode.Modified());
    EXPECT_EQ(mode.GetPresetName(), "example");

    ASSERT_TRUE(mode.SavePreset("again"));
    EXPECT_EQ(ReadFile(Path(mode, "again")), Fixture("IncrementalExample.vxp"));
}

TEST_F(PresetSection, NoteFilesAreByteExactAndRoundTrip) {
    NoteMode mode(&rig.port, rig.directory.Prefix());
    // These ranges do not appear in the note file, so it still matches NoteFresh.vxp.
    mode.SetRanges(Ranges{{1, 2, 3, 4, 5, 6}});
    ASSERT_TRUE(mode.SavePreset("fresh"));
    EXPECT_EQ(ReadFile(Path(mode, "fresh")), Fixture("NoteFresh.vxp"));
    EditNoteExample(mode);
    ASSERT_TRUE(mode.SavePreset("example"));
    EXPECT_EQ(ReadFile(Path(mode, "example")), Fixture("NoteExample.vxp"));

    NoteMode other(&rig.port, rig.directory.Prefix());
    ASSERT_TRUE(other.LoadPreset("example"));
    // Steps are set with three values, so the fourth value of a read-back step is false.
    EXPECT_EQ(other.Step(3, 3), (ControlEntry{true, 15, 127, false}));
    EXPECT_EQ(other.Step(2, 0), (ControlEntry{false, 3, 50, false}));
    ASSERT_TRUE(other.SavePreset("again"));
    EXPECT_EQ(ReadFile(Path(other, "again")), Fixture("NoteExample.vxp"));
}

// A load changes only what its lines name; everything else keeps its value from before.
TEST_F(PresetSection, PartialFileKeepsTheRowsItDoesNotMention) {
    IncrementalMode mode(&rig.port, rig.directory.Prefix());
    mode.SetRow(AxisX, 0, {true, 4, 11, true});
    mode.SetRow(AxisZ, 1, {true, 5, 12, false});
    mode.SetRangeEnd(0, 20);
    ASSERT_TRUE(mode.EnsurePresetDirectories());
    // The Control2 line touches only the control of Z row index 1; the Y axis switch turns off
    // while X and the range line are left alone.
    WriteFile(Path(mode, "partial"), "Mode:Incremental\nZAxisControl2Control:99\nYAxisEnabled:0\n");
    ASSERT_TRUE(mode.LoadPreset("partial"));
    EXPECT_EQ(mode.Row(AxisX, 0), (ControlEntry{true, 4, 11, true}));
    EXPECT_EQ(mode.Row(AxisZ, 1), (ControlEntry{true, 5, 99, false}));
    EXPECT_FALSE(mode.IsAxisOn(AxisY));
    EXPECT_TRUE(mode.IsAxisOn(AxisX));
    EXPECT_EQ(mode.GetRanges()[0], 20);
}

// The cases show the rules: numbers take leading digits and are not clamped, a non-number or empty
// value reads as 0, Enabled and Reverse are true only for an exact "1", and unknown fields, row
// digits outside 1 to 4, wrong case or no colon change nothing.
TEST_F(PresetSection, IncrementalLinesAreReadByTheirRules) {
    struct Case {
        const char* line;
        int axis;
        int row;  // 0-based; -1: the axis switch
        ControlEntry after;
        bool axisEnabled;
    };
    // Each line is read into a mode whose Z row 2 starts as {1, 5, 6, 1} and
    // whose axes are all on.
    const ControlEntry start{true, 5, 6, true};
    // Control2 is row index 1; "ZAxisEnabled:2" leaves the axis on, and only "0" turns it off.
    const Case cases[] = {
        {"ZAxisControl2Channel:x", AxisZ, 1, {true, 0, 6, true}, true},
        {"ZAxisControl2Channel:12abc", AxisZ, 1, {true, 12, 6, true}, true},
        {"ZAxisControl2Channel:99", AxisZ, 1, {true, 99, 6, true}, true},
        {"ZAxisControl2Control:-1", AxisZ, 1, {true, 5, -1, true}, true},
        {"ZAxisControl2Control:", AxisZ, 1, {true, 5, 0, true}, true},
        {"ZAxisControl2Enabled:0", AxisZ, 1, {false, 5, 6, true}, true},
        {"ZAxisControl2Enabled:1 ", AxisZ, 1, {false, 5, 6, true}, true},
        {"ZAxisControl2Reverse:yes", AxisZ, 1, {true, 5, 6, false}, true},
        {"ZAxisControl2Colour:3", AxisZ, 1, start, true},
        {"ZAxisControl5Channel:3", AxisZ, 1, start, true},
        {"ZAxisControl0Channel:3", AxisZ, 1, start, true},
        {"ZAxisControlXChannel:3", AxisZ, 1, start, true},
        {"ZAxisControl2", AxisZ, 1, start, true},
        {"ZAxisEnabled:0", AxisZ, -1, start, false},
        {"ZAxisEnabled:2", AxisZ, -1, start, true},
        {"ZAxisEnabledX:0", AxisZ, -1, start, true},
        {"zAxisEnabled:0", AxisZ, -1, start, true},
        {"ZAxis", AxisZ, -1, start, true},
        {"", AxisZ, -1, start, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        IncrementalMode mode(&rig.port, rig.directory.Prefix());
        // A fresh mode for each case means no case sees an earlier one's changes.
        mode.SetRow(AxisZ, 1, start);
        ReadLine(mode, c.line);
        EXPECT_EQ(mode.Row(AxisZ, 1), c.after);
        EXPECT_EQ(mode.IsAxisOn(AxisZ), c.axisEnabled);
    }
}

// Note lines follow the same value rules; quadrant and step digits must be 1 to 4, and the word
// must be "Seq".
TEST_F(PresetSection, NoteLinesAreReadByTheirRules) {
    struct Case {
        const char* line;
        int quadrant;  // 0-based
        int step;
        ControlEntry after;
    };
    const ControlEntry start{true, 5, 6, false};
    // Note 200 and channel -4 are kept as read; "q" reads as 0 and "x" disables the step.
    const Case cases[] = {
        {"Quadrant2Seq3Note:64", 1, 2, {true, 5, 64, false}},
        {"Quadrant2Seq3Note:200", 1, 2, {true, 5, 200, false}},
        {"Quadrant2Seq3Channel:-4", 1, 2, {true, -4, 6, false}},
        {"Quadrant2Seq3Channel:q", 1, 2, {true, 0, 6, false}},
        {"Quadrant2Seq3Enabled:x", 1, 2, {false, 5, 6, false}},
        {"Quadrant2Seq3Velocity:3", 1, 2, start},
        {"Quadrant5Seq3Note:64", 1, 2, start},
        {"Quadrant0Seq3Note:64", 1, 2, start},
        {"Quadrant2Seq0Note:64", 1, 2, start},
        {"Quadrant2Seq5Note:64", 1, 2, start},
        {"QuadrantXSeq3Note:64", 1, 2, start},
        {"Quadrant2SeqYNote:64", 1, 2, start},
        {"Quadrant2Step3Note:64", 1, 2, start},
        {"Quadrant2Seq3", 1, 2, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NoteMode mode(&rig.port, rig.directory.Prefix());
        // The step is set in a fresh mode so that a changed field is unmistakably the line's
        // doing.
        mode.SetStep(c.quadrant, c.step, start);
        ReadLine(mode, c.line);
        EXPECT_EQ(mode.Step(c.quadrant, c.step), c.after);
    }
}

// Values a preset stores as read but no wire can carry: loading works, and
// playing such rows sends nothing.
TEST_F(PresetSection, HandEditedImpossibleValuesLoadButSendNothing) {
    IncrementalMode mode(&rig.port, rig.directory.Prefix());
    ASSERT_TRUE(mode.EnsurePresetDirectories());
    // Row 1 has channel 16, row 2 has control 300, and row 3 has channel 2, control -1 and reverse
    // on; the lines end in CR LF.
    WriteFile(Path(mode, "odd"),
              "Mode:Incremental\r\nXAxisControl1Enabled:1\r\nXAxisControl1Channel:16\r\n"
              "XAxisControl1Control:7\r\nXAxisControl2Enabled:1\r\nXAxisControl2Control:300\r\n"
              "XAxisControl3Enabled:1\r\nXAxisControl3Channel:2\r\nXAxisControl3Control:-1\r\n"
              "XAxisControl3Reverse:1\r\n");
    ASSERT_TRUE(mode.LoadPreset("odd"));
    EXPECT_EQ(mode.Row(AxisX, 0).channel, 16);
    EXPECT_EQ(mode.Row(AxisX, 1).number, 300);
    // With X at 27, rows 1 and 2 send nothing, and only row 3 produces bytes.
    mode.Process(1, 27, 0, 3);
    // 0x92's low nibble carries row 3's channel 2.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x92, 100, 0x64}));
}

}  // namespace
}  // namespace orvex::test
