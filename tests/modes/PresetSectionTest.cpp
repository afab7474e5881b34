// The modes' own sections of a preset file: byte-exact files compared with
// fixtures, round trips, and the reading rules line by line.

#include <filesystem>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

const Ranges exampleRanges{{10, 100, 0, 127, 5, 90}};

class PresetSection : public ::testing::Test {
protected:
    std::string Path(const Mode& mode, const std::string& name) const {
        return mode.GetPresetDirectory() + name + ".vxp";
    }

    // Puts a fixture into a mode's preset directory under the given name.
    void Install(Mode& mode, const std::string& fixture, const std::string& name) {
        ASSERT_TRUE(mode.EnsurePresetDirectories());
        WriteFile(Path(mode, name), Fixture(fixture));
    }

    // Sets up what IncrementalExample.vxp holds, as a user would.
    static void EditIncrementalExample(HeadlessIncrementalPanel& panel) {
        panel.Axis(AxisX).EditRow(0, true, 0, 7, false);
        panel.Axis(AxisX).EditRow(1, true, 15, noteRange, true);
        panel.Axis(AxisY).EditRow(2, true, 2, 1, false);
        panel.Axis(AxisY).ClickAxisSwitch(false);
        panel.Axis(AxisZ).EditRow(3, true, 9, 127, true);
    }

    // Sets up what NoteExample.vxp holds.
    static void EditNoteExample(HeadlessNotePanel& panel) {
        panel.Quadrant(0).EditStep(0, true, 0, 60);
        panel.Quadrant(0).EditStep(1, false, 0, 62);
        panel.Quadrant(0).EditStep(2, true, 0, 64);
        panel.Quadrant(1).EditStep(0, false, 5, 48);
        panel.Quadrant(1).EditStep(2, true, 5, 67);
        panel.Quadrant(2).EditStep(0, false, 3, 50);
        panel.Quadrant(3).EditStep(1, true, 15, 0);
        panel.Quadrant(3).EditStep(3, true, 15, 127);
    }

    ModeRig rig;
    HeadlessAxisRange x, y, z;
};

TEST_F(PresetSection, IncrementalFilesAreByteExact) {
    IncrementalMode mode(rig.panels, &rig.port, &rig.marker, rig.directory.Prefix());
    EditIncrementalExample(rig.panels.Incremental());
    ASSERT_TRUE(mode.SavePreset("example", exampleRanges));
    EXPECT_EQ(ReadFile(Path(mode, "example")), Fixture("IncrementalExample.vxp"));

    EXPECT_TRUE(mode.Reset());
    ASSERT_TRUE(mode.SavePreset("fresh", Ranges{}));
    EXPECT_EQ(ReadFile(Path(mode, "fresh")), Fixture("IncrementalFresh.vxp"));
}

TEST_F(PresetSection, IncrementalRoundTrip) {
    IncrementalMode mode(rig.panels, &rig.port, &rig.marker, rig.directory.Prefix());
    auto& panel = rig.panels.Incremental();
    Install(mode, "IncrementalExample.vxp", "example");
    ASSERT_TRUE(mode.LoadPreset("example", x, y, z));

    EXPECT_EQ(x.minimum, 10);
    EXPECT_EQ(x.maximum, 100);
    EXPECT_EQ(z.minimum, 5);
    EXPECT_EQ(z.maximum, 90);
    EXPECT_FALSE(panel.Axis(AxisY).IsAxisEnabled());
    EXPECT_EQ(panel.Axis(AxisX).Row(1), (RowControls{true, 15, noteRange, true}));
    EXPECT_EQ(panel.Axis(AxisZ).Row(3), (RowControls{true, 9, 127, true}));
    const ControlEntry& row = *mode.GetControls(AxisY)[2];
    EXPECT_TRUE(row.enabled);
    EXPECT_EQ(row.channel, 2);
    EXPECT_EQ(row.number, 1);
    EXPECT_FALSE(rig.marker.IsShown());

    ASSERT_TRUE(mode.SavePreset("again", exampleRanges));
    EXPECT_EQ(ReadFile(Path(mode, "again")), Fixture("IncrementalExample.vxp"));
}

TEST_F(PresetSection, NoteFilesAreByteExactAndRoundTrip) {
    NoteMode mode(rig.panels, &rig.port, &rig.marker, rig.directory.Prefix());
    ASSERT_TRUE(mode.SavePreset("fresh", Ranges{{1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(ReadFile(Path(mode, "fresh")), Fixture("NoteFresh.vxp"));
    EditNoteExample(rig.panels.Note());
    ASSERT_TRUE(mode.SavePreset("example", Ranges{}));
    EXPECT_EQ(ReadFile(Path(mode, "example")), Fixture("NoteExample.vxp"));

    NoteMode other(rig.panels, &rig.port, &rig.marker, rig.directory.Prefix());
    ASSERT_TRUE(other.LoadPreset("example", x, y, z));
    EXPECT_EQ(rig.panels.Note().Quadrant(3).Step(3), (RowControls{true, 15, 127, false}));
    EXPECT_EQ(rig.panels.Note().Quadrant(2).Step(0), (RowControls{false, 3, 50, false}));
    ASSERT_TRUE(other.SavePreset("again", Ranges{}));
    EXPECT_EQ(ReadFile(Path(other, "again")), Fixture("NoteExample.vxp"));
}

TEST_F(PresetSection, PartialFileKeepsTheRowsItDoesNotMention) {
    IncrementalMode mode(rig.panels, &rig.port, &rig.marker, rig.directory.Prefix());
    auto& panel = rig.panels.Incremental();
    panel.Axis(AxisX).EditRow(0, true, 4, 11, true);
    panel.Axis(AxisZ).EditRow(1, true, 5, 12, false);
    ASSERT_TRUE(mode.EnsurePresetDirectories());
    WriteFile(Path(mode, "partial"), "Mode:Incremental\nZAxisControl2Control:99\nYAxisEnabled:0\n");
    ASSERT_TRUE(mode.LoadPreset("partial", x, y, z));
    EXPECT_EQ(panel.Axis(AxisX).Row(0), (RowControls{true, 4, 11, true}));
    EXPECT_EQ(panel.Axis(AxisZ).Row(1), (RowControls{true, 5, 99, false}));
    EXPECT_FALSE(panel.Axis(AxisY).IsAxisEnabled());
    EXPECT_TRUE(panel.Axis(AxisX).IsAxisEnabled());
    EXPECT_FALSE(x.minimum);
}

TEST_F(PresetSection, IncrementalLinesAreReadByTheirRules) {
    struct Case {
        const char* line;
        int axis;
        int row;  // 0-based; -1: the axis switch
        RowControls after;
        bool axisEnabled;
    };
    // Each line is read into a mode whose Z row 2 starts as {1, 5, 6, 1} and
    // whose axes are all on.
    const RowControls start{true, 5, 6, true};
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
        IncrementalMode mode(rig.panels, &rig.port, &rig.marker, rig.directory.Prefix());
        auto& panel = rig.panels.Incremental();
        panel.Axis(AxisZ).EditRow(1, start.enabled, start.channel, start.number, start.reverse);
        EXPECT_TRUE(mode.ReadPresetLine(c.line));
        mode.UpdatePanel();
        EXPECT_EQ(panel.Axis(AxisZ).Row(1), c.after);
        EXPECT_EQ(panel.Axis(AxisZ).IsAxisEnabled(), c.axisEnabled);
    }
}

TEST_F(PresetSection, NoteLinesAreReadByTheirRules) {
    struct Case {
        const char* line;
        int quadrant;  // 0-based
        int step;
        RowControls after;
    };
    const RowControls start{true, 5, 6, false};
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
        NoteMode mode(rig.panels, &rig.port, &rig.marker, rig.directory.Prefix());
        auto& panel = rig.panels.Note();
        panel.Quadrant(c.quadrant).EditStep(c.step, start.enabled, start.channel, start.number);
        EXPECT_TRUE(mode.ReadPresetLine(c.line));
        mode.UpdatePanel();
        EXPECT_EQ(panel.Quadrant(c.quadrant).Step(c.step), c.after);
    }
}

// Values a preset stores as read but no wire can carry: loading works, and
// playing such rows sends nothing.
TEST_F(PresetSection, HandEditedImpossibleValuesLoadButSendNothing) {
    IncrementalMode mode(rig.panels, &rig.port, &rig.marker, rig.directory.Prefix());
    ASSERT_TRUE(mode.EnsurePresetDirectories());
    WriteFile(Path(mode, "odd"),
              "Mode:Incremental\r\nXAxisControl1Enabled:1\r\nXAxisControl1Channel:16\r\n"
              "XAxisControl1Control:7\r\nXAxisControl2Enabled:1\r\nXAxisControl2Control:300\r\n"
              "XAxisControl3Enabled:1\r\nXAxisControl3Channel:2\r\nXAxisControl3Control:-1\r\n"
              "XAxisControl3Reverse:1\r\n");
    ASSERT_TRUE(mode.LoadPreset("odd", x, y, z));
    EXPECT_EQ(mode.GetControls(AxisX)[0]->channel, 16);
    EXPECT_EQ(mode.GetControls(AxisX)[1]->number, 300);
    mode.Process(1, 27, 0, 3);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x92, 100, 0x64}));
}

}  // namespace
}  // namespace orvex::test
