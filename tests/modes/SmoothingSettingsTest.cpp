// The smoothing settings of the modes: the "Note Range" hysteresis and their
// lines in the presets.

#include <limits>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

// Two modes share one rig: both send to the rig's port and keep presets under the rig directory's
// prefix.
class SmoothingSettingsTest : public ::testing::Test {
protected:
    // A mode's saved preset lives in its preset directory as name plus ".vxp", so "plain" reads
    // back as the file plain.vxp there.
    std::string PathOf(const Mode& mode, const std::string& name) const {
        return mode.GetPresetDirectory() + name + ".vxp";
    }

    // Declared before the modes because members are built in declaration order, and both modes
    // take the rig's port and directory at construction.
    ModeRig rig;
    IncrementalMode incremental{&rig.port, rig.directory.Prefix()};
    NoteMode note{&rig.port, rig.directory.Prefix()};
};

// Values wavering on a step border: with hysteresis h the held note changes
// only once the value is h steps from the one that started it.
TEST_F(SmoothingSettingsTest, NoteRangeHysteresisHoldsTheNoteUntilTheValueHasMovedFarEnough) {
    struct Case {
        int hysteresis;
        std::vector<int> values;
        std::vector<int> notesPlayed;
    };
    // Traced for hysteresis 2: 64 sounds; 63, 65 and 64 are each under 2 steps from 64 and are
    // held; 66 is 2 away and sounds; 65 is held; 64 is 2 from 66 and sounds. With 0 or 1, 63 is
    // already 1 away, and the repeated 64 plays nothing. With 8, 57 and 71 are 7 away, 72 is 8
    // away, and 56 is 16 away.
    const Case cases[] = {
        {0, {64, 63, 64, 64, 66}, {64, 63, 64, 66}},
        {1, {64, 63, 64, 64, 66}, {64, 63, 64, 66}},
        {2, {64, 63, 65, 64, 66, 65, 64}, {64, 66, 64}},
        {8, {64, 57, 71, 72, 56}, {64, 72, 56}},
    };
    // Row 0 of axis X is set to noteRange once for all cases, so each value passes through the
    // hysteresis under test.
    incremental.SetRow(AxisX, 0, {true, 2, noteRange, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hysteresis " << c.hysteresis);
        SmoothingSettings settings;
        settings.noteHysteresis = c.hysteresis;
        incremental.SetSmoothing(settings);
        std::vector<int> played;
        Bytes expected;
        for (int value : c.values) incremental.Process(1, value, 0, 10);
        // The -1 call ends the run, and the expectation below requires it to release whatever note
        // is still held.
        incremental.Process(1, 0, 0, -1);
        const Bytes bytes = rig.TakeBytes();
        int last = -1;
        // The bytes are read as three-byte MIDI messages. 0x92 is a Note On on the third channel,
        // and the expected stream is rebuilt from the notes found: a 0x82 Note Off of the previous
        // note before each later Note On.
        for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
            if (bytes[i] == 0x92) {
                played.push_back(bytes[i + 1]);
                if (last >= 0) expected.insert(expected.end(), {0x82, Bytes::value_type(last), 0});
                expected.insert(expected.end(), {0x92, bytes[i + 1], 100});
                last = bytes[i + 1];
            }
        }
        expected.insert(expected.end(), {0x82, Bytes::value_type(last), 0});
        EXPECT_EQ(played, c.notesPlayed);
        EXPECT_EQ(bytes, expected);  // every note released before the next, the last at the loss
    }
}

TEST_F(SmoothingSettingsTest, ChangingThemMarksThePresetModifiedAndKeepsThemInRange) {
    SmoothingSettings wild;
    wild.smoothing = true;
    wild.axes[AxisX] = {100.0, -1.0};
    wild.axes[AxisY] = {0.0, std::numeric_limits<double>::quiet_NaN()};
    wild.noteHysteresis = 9;
    wild.quadrantMargin = -3;
    ASSERT_FALSE(incremental.Modified());
    // The counter is taken before the change, so any change at all makes it differ.
    const unsigned changes = incremental.Changes();
    incremental.SetSmoothing(wild);
    EXPECT_TRUE(incremental.Modified());
    EXPECT_NE(incremental.Changes(), changes);
    // Each wild value is pulled into range. X's cutoff 100 falls to 10 and its beta -1 rises to 0.
    // Y's cutoff 0 rises to 0.01, and its NaN beta becomes the default. Hysteresis 9 becomes 8,
    // and margin -3 becomes 0.
    const SmoothingSettings taken = incremental.Smoothing();
    EXPECT_EQ(taken.axes[AxisX], (OneEuroParameters{10.0, 0.0}));
    EXPECT_EQ(taken.axes[AxisY].minCutoff, 0.01);
    EXPECT_EQ(taken.axes[AxisY].beta, SmoothingSettings{}.axes[AxisY].beta);
    EXPECT_EQ(taken.noteHysteresis, 8);
    EXPECT_EQ(taken.quadrantMargin, 0);

    // The same settings again change nothing.
    ASSERT_TRUE(incremental.SavePreset("taken"));
    // Saving clears the modified flag, so the check below sees only what re-applying equal
    // settings does.
    ASSERT_FALSE(incremental.Modified());
    incremental.SetSmoothing(taken);
    EXPECT_FALSE(incremental.Modified());
}

// Off, a preset keeps its classic bytes; on, the values that differ from
// their defaults follow the mode's section and read back; a preset without
// them brings the defaults back.
TEST_F(SmoothingSettingsTest, PresetRoundTrip) {
    // Both mode kinds must write and read the smoothing lines the same way.
    for (Mode* mode : {static_cast<Mode*>(&incremental), static_cast<Mode*>(&note)}) {
        SCOPED_TRACE(mode->GetName());
        ASSERT_TRUE(mode->SavePreset("plain"));
        const std::string plain = ReadFile(PathOf(*mode, "plain"));

        SmoothingSettings settings;
        settings.smoothing = true;
        settings.axes[AxisX] = {0.3, 0.0125};
        settings.axes[AxisZ].beta = 1.0 / 3.0;
        settings.noteHysteresis = 2;
        settings.quadrantMargin = 6;
        mode->SetSmoothing(settings);
        ASSERT_TRUE(mode->SavePreset("steady"));
        const std::string smoothing = ReadFile(PathOf(*mode, "steady"));
        // Only the settings that differ from their defaults are appended after the plain bytes, in
        // this fixed order. The beta 1/3 is written with enough digits to read back exactly.
        EXPECT_EQ(smoothing, plain +
                                 "Smoothing:1\n"
                                 "SmoothingXMinCutoff:0.3\n"
                                 "SmoothingXBeta:0.0125\n"
                                 "SmoothingZBeta:0.3333333333333333\n"
                                 "NoteRangeHysteresis:2\n"
                                 "QuadrantMargin:6\n");

        // Reset first, so equality after loading proves that the file brought the settings back.
        mode->SetSmoothing(SmoothingSettings{});
        ASSERT_TRUE(mode->LoadPreset("steady"));
        EXPECT_EQ(mode->Smoothing(), settings);
        ASSERT_TRUE(mode->LoadPreset("plain"));
        EXPECT_EQ(mode->Smoothing(), SmoothingSettings{});

        // Saved with everything at its default again: the classic bytes.
        ASSERT_TRUE(mode->SavePreset("again"));
        EXPECT_EQ(ReadFile(PathOf(*mode, "again")), plain);
    }
    EXPECT_EQ(ReadFile(PathOf(incremental, "plain")), Fixture("IncrementalFresh.vxp"));
    EXPECT_EQ(ReadFile(PathOf(note, "plain")), Fixture("NoteFresh.vxp"));
}

// Unreadable values ("fast", "inf", "x") fall back to the defaults. A Z cutoff of 500 is kept but
// clamped to 10, and Smoothing:1 still turns smoothing on.
TEST_F(SmoothingSettingsTest, BadValuesReadAsDefaultsAndAnEmptyFileChangesNothing) {
    ASSERT_TRUE(incremental.EnsurePresetDirectories());
    WriteFile(PathOf(incremental, "bad"),
              "Mode:Incremental\nSmoothing:1\nSmoothingXMinCutoff:fast\nSmoothingYBeta:inf\n"
              "SmoothingZMinCutoff:500\nNoteRangeHysteresis:x\n");
    ASSERT_TRUE(incremental.LoadPreset("bad"));
    SmoothingSettings expected;
    expected.smoothing = true;
    expected.axes[AxisZ].minCutoff = 10.0;
    EXPECT_EQ(incremental.Smoothing(), expected);

    // An empty preset still loads successfully and leaves the settings it found untouched, so the
    // expectation from the bad file still holds.
    WriteFile(PathOf(incremental, "empty"), "");
    ASSERT_TRUE(incremental.LoadPreset("empty"));
    EXPECT_EQ(incremental.Smoothing(), expected);
}

}  // namespace
}  // namespace orvex::test
