/*
 * Checks NoteMode, where each of four quadrants has its own cycle of steps. Each visit of an
 * object plays one step's note at velocity 100, and the end of the visit releases it. Process
 * takes a 1-based region and three axis values, with a third value of empty for a quadrant that
 * has emptied; SetStep takes a 0-based quadrant. Visit runs one whole visit and checks that
 * exactly one Note On and its matching Note Off went out.
 */
#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

constexpr int empty = -1;

class NoteProcess : public ::testing::Test {
protected:
    // Step of quadrant q (1-based, as the regions are numbered).
    void EditStep(int q, int step, bool enabled, int channel, int note) {
        mode.SetStep(q - 1, step, {enabled, channel, note});
    }

    // One visit of quadrant q: an object arrives, then the quadrant empties.
    // Returns the notes of the Note On and the Note Off, checking the bytes.
    int Visit(int q) {
        mode.Process(q, 10, 10, 50);
        const Bytes on = rig.TakeBytes();
        mode.Process(q, 0, 0, empty);
        const Bytes off = rig.TakeBytes();
        // A visit must give exactly one three-byte message each way, both for the same note, or
        // the helper fails the test and returns -1.
        if (on.size() != 3 || off.size() != 3 || on[1] != off[1]) {
            ADD_FAILURE() << "visit of quadrant " << q << " did not play and release one note";
            return -1;
        }
        EXPECT_EQ(on[0] & 0xF0, 0x90);
        EXPECT_EQ(on[2], 100);
        // The Note Off must use the channel in the low four bits of the Note On.
        EXPECT_EQ(off[0], 0x80 | (on[0] & 0x0F));
        EXPECT_EQ(off[2], 0);
        return on[1];
    }

    ModeRig rig;
    NoteMode mode{&rig.port, rig.directory.Prefix()};
};

TEST_F(NoteProcess, VisitsWalkTheEnabledSteps) {
    EditStep(1, 0, true, 0, 60);
    EditStep(1, 1, false, 0, 62);
    EditStep(1, 2, true, 0, 64);
    mode.Process(1, 10, 10, 50);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x90, 0x3C, 0x64}));
    mode.Process(1, 0, 0, empty);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
    // Step 1 is disabled and step 3 was never set, so the cycle runs 60, 64 and then wraps back to
    // 60.
    EXPECT_EQ(Visit(1), 64);
    EXPECT_EQ(Visit(1), 60);
    EXPECT_EQ(Visit(1), 64);
}

TEST_F(NoteProcess, DisabledFirstStepPlaysOnTheFirstVisitOnly) {
    EditStep(2, 0, false, 0, 50);
    EditStep(2, 2, true, 0, 67);
    // The first visit plays step 0 even though it is disabled; later visits skip it, so the cycle
    // settles on 67, the one enabled step.
    EXPECT_EQ(Visit(2), 50);
    EXPECT_EQ(Visit(2), 67);
    EXPECT_EQ(Visit(2), 67);
}

TEST_F(NoteProcess, EachQuadrantRestartsAtItsOwnSteps) {
    EditStep(1, 0, true, 0, 40);
    for (int step = 0; step < 4; ++step) EditStep(4, step, step % 2 == 1, 15, 70 + step);
    // Quadrant 4 plays its disabled step 0 on the first visit, then cycles 71, 73; its visits
    // leave quadrant 1's step alone.
    EXPECT_EQ(Visit(1), 40);
    EXPECT_EQ(Visit(4), 70);
    EXPECT_EQ(Visit(4), 71);
    EXPECT_EQ(Visit(4), 73);
    EXPECT_EQ(Visit(4), 71);
    EXPECT_EQ(Visit(4), 73);
    EXPECT_EQ(Visit(1), 40);
}

TEST_F(NoteProcess, MoveToTheNextQuadrantPlaysTheNewNoteBeforeReleasingTheOld) {
    EditStep(1, 0, true, 0, 60);
    EditStep(2, 0, true, 1, 72);
    mode.Process(1, 10, 10, 50);
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x90, 0x3C, 0x64}));
    // The next frame as the tracking loop hands it over: objects first, then
    // the regions that emptied.
    mode.Process(2, 90, 10, 50);
    mode.Process(1, 0, 0, empty);
    // Each call acts at once, so the order of Process calls is the order on the wire: the new note
    // on channel 1 goes out before the old note's release.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x91, 0x48, 0x64, 0x80, 0x3C, 0x00}));
}

TEST_F(NoteProcess, OneNotePerVisitWhateverTheObjectCount) {
    EditStep(3, 0, true, 0, 60);
    EditStep(3, 1, true, 0, 62);
    mode.Process(3, 60, 60, 50);
    mode.Process(3, 70, 70, 50);
    mode.Process(3, 60, 60, 50);
    // More frames of the same visit, even at other positions, play nothing more and do not advance
    // the step.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x90, 0x3C, 0x64}));
}

TEST_F(NoteProcess, NoteOffCarriesTheHeldNoteAfterItsStepWasEdited) {
    EditStep(1, 0, true, 2, 60);
    mode.Process(1, 10, 10, 50);
    rig.TakeBytes();
    EditStep(1, 0, true, 5, 61);
    mode.Process(1, 0, 0, empty);
    // The release uses channel 2 and note 60 as they were played, not the edited channel 5 and
    // note 61.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x82, 0x3C, 0x00}));
}

TEST_F(NoteProcess, SwitchingEveryStepOffReleasesWhileTheObjectStays) {
    EditStep(1, 0, true, 0, 60);
    mode.Process(1, 10, 10, 50);
    rig.TakeBytes();
    EditStep(1, 0, false, 0, 60);
    mode.Process(1, 10, 10, 50);
    // With no enabled step left, the note is released at once; later frames of the visit and its
    // end send nothing.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
    mode.Process(1, 10, 10, 50);
    mode.Process(1, 0, 0, empty);
    EXPECT_EQ(rig.TakeBytes(), Bytes{});
}

TEST_F(NoteProcess, StopNotesAndResetReleaseEveryQuadrant) {
    for (int q = 1; q <= 4; ++q) {
        EditStep(q, 0, true, q - 1, 60 + q);
        EditStep(q, 1, true, q - 1, 70 + q);
    }
    for (int q = 1; q <= 4; ++q) mode.Process(q, 0, 0, 50);
    rig.TakeBytes();
    mode.StopNotes();
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 61, 0, 0x81, 62, 0, 0x82, 63, 0, 0x83, 64, 0}));

    // The objects are still there: each quadrant plays its second step.
    for (int q = 1; q <= 2; ++q) mode.Process(q, 0, 0, 50);
    rig.TakeBytes();
    mode.Reset();
    // After StopNotes the next frame starts a new visit at step 1. Reset then releases those two
    // notes, clears every step and leaves no quadrant playing.
    EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 71, 0, 0x81, 72, 0}));
    for (int q = 1; q <= 4; ++q) {
        EXPECT_FALSE(mode.GetPlaying(q - 1));
        EXPECT_EQ(mode.Step(q - 1, 0), ControlEntry{});
    }
    // Everything is off now: nothing plays.
    for (int q = 1; q <= 4; ++q) mode.Process(q, 0, 0, 50);
    EXPECT_EQ(rig.TakeBytes(), Bytes{});
}

TEST_F(NoteProcess, APresetLoadRestartsTheCycles) {
    EditStep(1, 0, true, 0, 60);
    EditStep(1, 1, true, 0, 62);
    EXPECT_EQ(Visit(1), 60);
    // The load returns true and the steps still hold 60 and 62, but the cycle starts again from
    // step 0.
    EXPECT_TRUE(mode.LoadPreset("none stored"));
    EXPECT_EQ(Visit(1), 60);
    EXPECT_EQ(Visit(1), 62);
}

// A step a hand-edited preset gave an impossible channel or note plays
// silently: the visit takes the step, the cycle goes on, nothing goes out.
TEST_F(NoteProcess, StepsWithImpossibleNumbersPlaySilently) {
    EditStep(1, 0, true, 0, 60);
    EditStep(1, 1, true, 16, 61);
    EditStep(1, 2, true, 0, 128);
    EditStep(1, 3, true, -1, -1);
    EXPECT_EQ(Visit(1), 60);
    // Steps 1 to 3 each take one silent visit, so the visit after them is back at step 0.
    for (int step = 1; step < 4; ++step) {
        mode.Process(1, 10, 10, 50);
        mode.Process(1, 10, 10, 50);
        mode.Process(1, 0, 0, empty);
        EXPECT_EQ(rig.TakeBytes(), Bytes{}) << "step " << step + 1;
    }
    EXPECT_EQ(Visit(1), 60);
}

TEST_F(NoteProcess, RegionsOutsideTheQuadrantsAreIgnored) {
    for (int q = 1; q <= 4; ++q) EditStep(q, 0, true, 0, 60);
    // Only regions 1 to 4 are quadrants; 0, 5, -1 and 13 play nothing, even though every quadrant
    // has an enabled step.
    for (int region : {0, 5, -1, 13}) mode.Process(region, 0, 0, 50);
    EXPECT_EQ(rig.TakeBytes(), Bytes{});
}

TEST_F(NoteProcess, ConstantsAndFixedRanges) {
    EXPECT_EQ(mode.GetName(), "Note");
    EXPECT_EQ(mode.RegionCount(), 4);
    EXPECT_EQ(mode.ObjectCount(), 4);
    EXPECT_EQ(mode.RangeFixed(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(mode.GetRanges(), Ranges{});
    // The window's fields are locked; nothing moves a fixed range.
    mode.SetRangeEnd(1, 90);
    // Every range is fixed, so neither SetRangeEnd nor SetRanges moves them from their defaults.
    mode.SetRanges(Ranges{{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(mode.GetRanges(), Ranges{});
}

}  // namespace
}  // namespace orvex::test
