/*
 * Drives IncrementalMode::Process frame by frame on region 1 and checks the exact bytes it sends.
 * A row is a ControlEntry of enabled, channel, number and reverse. A number of noteRange makes the
 * row play the axis value as a note; any other number is a controller carrying the axis value. A
 * third axis value of -1 means the object was lost, which releases the held note. ModeRig records
 * the bytes, and TakeBytes returns them and clears them between steps.
 */
#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/IncrementalMode.h"

namespace orvex::test {
namespace {

class IncrementalProcess : public ::testing::Test {
protected:
    ModeRig rig;
    IncrementalMode mode{&rig.port, rig.directory.Prefix()};
};

TEST_F(IncrementalProcess, ControllerRowSendsTheAxisValueEveryFrame) {
    struct Case {
        bool reverse;
        int x;
        std::uint8_t sent;
    };
    // Reverse sends 127 minus the value: 64 becomes 63 (0x3F), 0 becomes 127 and 127 becomes 0.
    for (const Case& c : {Case{false, 64, 0x40}, Case{true, 64, 0x3F}, Case{true, 0, 0x7F},
                          Case{true, 127, 0x00}, Case{false, 0, 0x00}, Case{false, 127, 0x7F}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " reverse " << c.reverse);
        mode.SetRow(AxisX, 0, {true, 0, 7, c.reverse});
        // Two identical frames give two identical messages, because a controller row does not wait
        // for a change.
        mode.Process(1, c.x, 0, 10);
        mode.Process(1, c.x, 0, 10);
        EXPECT_EQ(rig.TakeBytes(), (Bytes{0xB0, 0x07, c.sent, 0xB0, 0x07, c.sent}));
    }
}

TEST_F(IncrementalProcess, RowsOfAllAxesGoOutInAxisAndRowOrder) {
    mode.SetRow(AxisX, 1, {true, 1, 20, false});
    mode.SetRow(AxisX, 0, {true, 15, 21, false});
    mode.SetRow(AxisY, 3, {true, 2, 1, false});
    mode.SetRow(AxisZ, 2, {true, 3, 127, true});
    mode.Process(1, 5, 6, 7);
    // The rows were set out of order but go out as X row 0, X row 1, Y row 3, Z row 2; channel 15
    // gives 0xBF, and Z's reversed 7 is 120.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0xBF, 21, 5, 0xB1, 20, 5, 0xB2, 1, 6, 0xB3, 127, 120}));
}

TEST_F(IncrementalProcess, AxisSwitchOffSilencesItsRowsOnly) {
    mode.SetRow(AxisX, 0, {true, 0, 7, false});
    mode.SetRow(AxisY, 0, {true, 0, 8, false});
    mode.SetAxisOn(AxisX, false);
    mode.Process(1, 64, 32, 10);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0xB0, 0x08, 0x20}));
    EXPECT_TRUE(mode.Row(AxisX, 0).enabled);
    // Switching an axis off keeps its rows enabled, yet it still marks the mode modified, unlike
    // moving a range end.
    EXPECT_TRUE(mode.Modified());
}

TEST_F(IncrementalProcess, ValueOutsideTheActedOnIntervalSilencesTheWholeAxis) {
    mode.SetRow(AxisY, 0, {true, 0, 8, false});
    mode.SetRow(AxisY, 1, {true, 0, noteRange, false});
    mode.SetRow(AxisZ, 0, {true, 0, 9, false});
    // 128 and -5 both fall outside the interval Y is acted on, so its controller row and its note
    // row stay silent while Z still sends.
    mode.Process(1, 0, 128, 3);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0xB0, 0x09, 0x03}));
    mode.Process(1, 0, -5, 3);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0xB0, 0x09, 0x03}));
}

TEST_F(IncrementalProcess, NoteRangePlaysOnChangeAndReleasesOnLoss) {
    mode.SetRow(AxisY, 0, {true, 0, noteRange, false});
    mode.Process(1, 0, 60, 10);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x90, 0x3C, 0x64}));
    mode.Process(1, 0, 60, 10);
    EXPECT_EQ(rig.TakeBytes(), Bytes{});
    mode.Process(1, 0, 61, 10);
    // A changed note releases the old one before playing the new, with velocity 100 on and 0 off.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00, 0x90, 0x3D, 0x64}));
    mode.Process(1, 0, 0, -1);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3D, 0x00}));
    EXPECT_FALSE(mode.GetCurrentNote());
    mode.Process(1, 0, 0, -1);
    EXPECT_EQ(rig.TakeBytes(), Bytes{});
}

TEST_F(IncrementalProcess, ControllerRowBesideNoteRowSendsEveryFrameTheNoteOnlyOnChange) {
    mode.SetRow(AxisY, 0, {true, 0, noteRange, false});
    mode.SetRow(AxisY, 1, {true, 0, 10, false});
    mode.Process(1, 0, 60, 10);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x90, 0x3C, 0x64, 0xB0, 0x0A, 0x3C}));
    mode.Process(1, 0, 60, 10);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0xB0, 0x0A, 0x3C}));
    // A lost object sends no Control Change, only the release.
    mode.Process(1, 0, 0, -1);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
}

TEST_F(IncrementalProcess, TwoNoteRangeRowsRestartEachOtherEveryFrame) {
    mode.SetRow(AxisX, 0, {true, 0, noteRange, false});
    mode.SetRow(AxisX, 1, {true, 0, noteRange, true});
    mode.Process(1, 100, 0, 10);
    // Both rows share the one held note. Row 0 plays 100, then reversed row 1 plays 27 and so
    // releases 100; each later frame repeats the swap, starting with the release of 27.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x90, 100, 0x64, 0x80, 100, 0x00, 0x90, 27, 0x64}));
    mode.Process(1, 100, 0, 10);
    EXPECT_EQ(rig.TakeBytes(),
              (Bytes{0x80, 27, 0x00, 0x90, 100, 0x64, 0x80, 100, 0x00, 0x90, 27, 0x64}));
}

TEST_F(IncrementalProcess, NoteOffCarriesTheHeldNoteAfterItsRowWasEdited) {
    mode.SetRow(AxisY, 0, {true, 0, noteRange, false});
    mode.Process(1, 0, 60, 10);
    rig.TakeBytes();
    mode.SetRow(AxisY, 0, {true, 3, noteRange, false});
    mode.Process(1, 0, 60, 10);
    // The held note keeps the channel it was played on: the edit to channel 3 restarts note 60
    // there, and after the row is disabled the loss still releases it on channel 3.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00, 0x93, 0x3C, 0x64}));
    mode.SetRow(AxisY, 0, {false, 0, 0, false});
    mode.Process(1, 0, 0, -1);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x83, 0x3C, 0x00}));
}

TEST_F(IncrementalProcess, ResetDisablesEveryRowAndKeepsTheHeldNote) {
    mode.SetRow(AxisX, 0, {true, 0, 7, false});
    mode.SetRow(AxisY, 0, {true, 0, noteRange, false});
    mode.SetAxisOn(AxisZ, false);
    mode.Process(1, 1, 60, 10);
    rig.TakeBytes();
    const unsigned changesBefore = mode.Changes();

    mode.Reset();
    EXPECT_EQ(rig.TakeBytes(), Bytes{});
    EXPECT_NE(mode.Changes(), changesBefore);  // the page shows the reset
    EXPECT_TRUE(mode.IsAxisOn(AxisZ));
    // Reset also turns the switched-off Z axis back on and returns Y row 0 to the default
    // ControlEntry.
    EXPECT_EQ(mode.Row(AxisY, 0), ControlEntry{});
    mode.Process(1, 1, 60, 10);
    EXPECT_EQ(rig.TakeBytes(), Bytes{});
    // The note held before the reset survives it; only the loss of the object releases it.
    EXPECT_EQ(mode.GetCurrentNote(), (NoteHeld{0, 60}));
    mode.Process(1, 0, 0, -1);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
}

// Rows a hand-edited preset gave numbers no wire can carry are inert: they
// send nothing and do not disturb a note another row holds.
TEST_F(IncrementalProcess, RowsWithImpossibleNumbersAreInert) {
    struct Row {
        int channel;
        int number;
    };
    for (const Row& bad : {Row{16, 7}, Row{-1, 7}, Row{0, 128}, Row{0, -2}, Row{16, noteRange},
                           Row{-3, noteRange}}) {
        SCOPED_TRACE(testing::Message() << "channel " << bad.channel << " number " << bad.number);
        IncrementalMode fresh(&rig.port, rig.directory.Prefix());
        fresh.SetRow(AxisX, 0, {true, 0, noteRange, false});
        fresh.SetRow(AxisX, 1, {true, bad.channel, bad.number, false});
        fresh.Process(1, 60, 0, 10);
        fresh.Process(1, 60, 0, 10);
        // The second frame sends nothing, so a bad noteRange row, unlike the second note row in
        // the test above, does not restart the good row's note.
        EXPECT_EQ(rig.TakeBytes(), (Bytes{0x90, 0x3C, 0x64}));
        fresh.Process(1, 0, 0, -1);
        EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
    }
}

TEST_F(IncrementalProcess, NameCountsAndRanges) {
    EXPECT_EQ(mode.GetName(), "Incremental");
    EXPECT_EQ(mode.RegionCount(), 1);
    EXPECT_EQ(mode.ObjectCount(), 1);
    EXPECT_EQ(mode.RangeFixed(), (std::array<bool, 3>{false, false, false}));
    // Moving a range end shows in GetRanges but, unlike an axis switch, leaves Modified false.
    mode.SetRangeEnd(5, 90);
    EXPECT_EQ(mode.GetRanges()[5], 90);
    EXPECT_FALSE(mode.Modified());
}

}  // namespace
}  // namespace orvex::test
