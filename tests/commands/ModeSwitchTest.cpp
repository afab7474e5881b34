/*
 * Switches between mode 0, Incremental, and mode 1, Note, through the mode list. It checks that
 * each switch shows the right page and counts, and brings back that mode's own ranges, edit marker
 * and preset name. It also checks that switching works while the worker is producing frames.
 */
#include <wx/checkbox.h>

#include "CommandsFixture.h"

namespace orvex::test {
namespace {

TEST_F(ModeCommandsTest, SwitchingModeShowsTheNewModesPageRangesAndCounts) {
    Open();
    ChooseMode(1);
    TrackingState& state = frame->State();
    EXPECT_EQ(state.CurrentModeIndex(), 1);
    EXPECT_EQ(ModeNameShown(), "Note");
    EXPECT_TRUE(NotePage()->IsShown());
    EXPECT_FALSE(IncrementalPage()->IsShown());
    // Also checks where the Note page is placed in the window.
    EXPECT_EQ(NotePage()->GetPosition(), wxPoint(392, 100));
    // Note mode reports four objects and four regions; mode 0 reports one of each.
    EXPECT_EQ(state.Snapshot().objectCount, 4);
    EXPECT_EQ(state.Snapshot().regionCount, 4);
    EXPECT_FALSE(Control<wxCheckBox>(IdZIsAllBlackCheck)->IsShown());
    for (int id : {IdXAxisPanel, IdYAxisPanel, IdZAxisPanel}) {
        // In Note mode every range field is disabled. Back in mode 0, the Z maximum field becomes
        // editable again.
        EXPECT_FALSE(RangeField(id, 0)->IsEnabled()) << id;
        EXPECT_FALSE(RangeField(id, 1)->IsEnabled()) << id;
    }

    ChooseMode(0);
    EXPECT_EQ(ModeNameShown(), "Incremental");
    EXPECT_TRUE(IncrementalPage()->IsShown());
    EXPECT_FALSE(NotePage()->IsShown());
    EXPECT_EQ(state.Snapshot().objectCount, 1);
    EXPECT_EQ(state.Snapshot().regionCount, 1);
    EXPECT_TRUE(Control<wxCheckBox>(IdZIsAllBlackCheck)->IsShown());
    EXPECT_TRUE(RangeField(IdZAxisPanel, 1)->IsEnabled());
}

TEST_F(ModeCommandsTest, EditedRangesComeBackWithTheirModeOnly) {
    Open();
    Clear(RangeField(IdYAxisPanel, 0));
    Type(RangeField(IdYAxisPanel, 0), "20");
    ChooseMode(1);
    EXPECT_EQ(frame->State().Snapshot().ranges, Ranges{});
    EXPECT_EQ(RangeField(IdYAxisPanel, 0)->GetValue(), "0");
    ChooseMode(0);
    // ranges[2] is the Y minimum, the value typed into Y field 0. It survived the trip through the
    // Note mode.
    EXPECT_EQ(frame->State().Snapshot().ranges[2], 20);
    EXPECT_EQ(RangeField(IdYAxisPanel, 0)->GetValue(), "20");
    // The edit never reached the Note mode's ranges.
    EXPECT_EQ(frame->State().Modes()[1]->GetRanges(), Ranges{});
}

TEST_F(ModeCommandsTest, AnEditedModeShowsItsMarkerAgainAfterASwitchAndBack) {
    Open();
    ChooseXController("007 - Volume");
    ASSERT_TRUE(MarkerShown());
    ChooseMode(1);
    EXPECT_FALSE(MarkerShown());
    ChooseMode(0);
    // The marker follows the mode's own modified state, not the last page shown.
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(XControllerShown(), "007 - Volume");
}

TEST_F(ModeCommandsTest, EachModeKeepsItsPresetNameAndChooser) {
    Open();
    SaveAs("inc");
    ChooseMode(1);
    EXPECT_EQ(PresetNameShown(), "");
    // A count of one is only the empty entry: the Note mode has no presets yet.
    EXPECT_EQ(PresetCombo()->GetCount(), 1u);
    SaveAs("note");
    EXPECT_TRUE(FileExists(PresetPath("note", "note")));
    EXPECT_EQ(PresetNameShown(), "note");

    ChooseMode(0);
    EXPECT_EQ(PresetNameShown(), "inc");
    EXPECT_EQ(PresetCombo()->GetValue(), "inc");
    ChooseMode(1);
    EXPECT_EQ(PresetNameShown(), "note");
}

TEST_F(ModeCommandsTest, SwitchingWhileTheWorkerRunsWaitsForItAndFramesFlowAfterwards) {
    Open();
    StartWorker();
    ASSERT_TRUE(WaitForFrames(3));
    for (int i = 0; i < 6; ++i) {
        // Six switches, alternating 1, 0, 1, 0, 1, 0. Each must be followed by two more frames, so
        // the worker is never left stalled.
        ChooseMode(i % 2 == 0 ? 1 : 0);
        EXPECT_EQ(frame->State().CurrentModeIndex(), i % 2 == 0 ? 1 : 0);
        ASSERT_TRUE(WaitForFrames(2));
    }
    EXPECT_EQ(frame->State().CurrentModeIndex(), 0);
}

}  // namespace
}  // namespace orvex::test
