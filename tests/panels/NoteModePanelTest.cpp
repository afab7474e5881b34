/*
 * Tests the note mode page that ModePages builds. It has four quadrant pages chosen by numbered
 * buttons, and each step has an on switch and a step selector holding a channel list and a note
 * list. The fixture puts one step into the NoteMode before ModePages is created, so the page must
 * show stored steps from the start. Tests check the stored ControlEntry of each step, the "*"
 * marker, and which quadrant and button are shown as chosen. ShowMode must display stored values
 * without marking an edit.
 */
#include <array>

#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "ui/panels/ModePages.h"
#include "ui/panels/NoteModePanel.h"

namespace orvex::test {
namespace {

class NoteModePanelTest : public ::testing::Test {
protected:
    NoteModePanelTest() {
        modes.push_back(std::make_unique<NoteMode>(nullptr, directory.Prefix()));
        // Set before the pages exist, so construction itself has to show it.
        Mode().SetStep(2, 1, {true, 3, 61});
        pages = std::make_unique<ModePages>(TestFrame(), modes, &markerLabel.marker);
        panel = pages->NotePage();
    }
    ~NoteModePanelTest() override { panel->Destroy(); }

    NoteQuadrantPanel& Quadrant(int q) { return panel->GetQuadrantPanel(q); }
    wxButton* Button(int q) { return FindChild<wxButton>(panel, q); }
    wxCheckBox* StepSwitch(int q, int step) {
        return FindChild<wxCheckBox>(&Quadrant(q), 100 + step);
    }
    wxComboBox* ChannelList(int q, int step) {
        // The two lists sit inside the step selector, with channel at id 0 and note at id 1.
        return FindChild<wxComboBox>(&Quadrant(q).GetStepSelector(step), 0);
    }
    wxComboBox* NoteList(int q, int step) {
        return FindChild<wxComboBox>(&Quadrant(q).GetStepSelector(step), 1);
    }

    NoteMode& Mode() const { return dynamic_cast<NoteMode&>(*modes.front()); }
    ControlEntry Step(int q, int step) const { return Mode().Step(q, step); }
    bool MarkerShown() const { return markerLabel.label->IsShown(); }

    ScratchDirectory directory;
    std::vector<std::unique_ptr<orvex::Mode>> modes;
    MarkerLabel markerLabel;
    std::unique_ptr<ModePages> pages;
    NoteModePanel* panel = nullptr;
};

TEST_F(NoteModePanelTest, PagesMakeAHiddenPageShowingTheSteps) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->GetPosition(), wxPoint(390, 100));
    EXPECT_EQ(panel->GetSize(), wxSize(370, 150));

    // 1 top left, 2 top right, 3 bottom right, 4 bottom left.
    const wxPoint positions[4] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(Button(q)->GetPosition(), positions[q]) << q;
        EXPECT_EQ(Button(q)->GetLabel(), wxString::Format("&%d", q + 1));
        // Only the first quadrant is visible at first, and each quadrant's first label names it.
        EXPECT_EQ(Quadrant(q).IsShown(), q == 0);
        EXPECT_EQ(StaticTextsOf(&Quadrant(q)).front(), wxString::Format("Quadrant %d", q + 1));
    }
    EXPECT_EQ(Button(0)->GetBackgroundColour(), *wxWHITE);

    EXPECT_TRUE(StepSwitch(2, 1)->GetValue());
    // Channel 3 shows as "4", and note 61 as its number and pitch name.
    EXPECT_EQ(ChannelList(2, 1)->GetStringSelection(), "4");
    EXPECT_EQ(NoteList(2, 1)->GetStringSelection(), "61 - C#");
    EXPECT_FALSE(StepSwitch(0, 0)->GetValue());
    EXPECT_EQ(NoteList(0, 0)->GetStringSelection(), "0 - C");
}

TEST_F(NoteModePanelTest, NoteListReadsNumberAndPitchName) {
    wxComboBox* notes = NoteList(0, 0);
    ASSERT_EQ(notes->GetCount(), 128u);
    // Names repeat every twelve notes from C at 0, so 60 is C again, 70 is A# and 127 is G.
    EXPECT_EQ(notes->GetString(0), "0 - C");
    EXPECT_EQ(notes->GetString(1), "1 - C#");
    EXPECT_EQ(notes->GetString(60), "60 - C");
    EXPECT_EQ(notes->GetString(70), "70 - A#");
    EXPECT_EQ(notes->GetString(127), "127 - G");
    wxComboBox* channels = ChannelList(0, 0);
    ASSERT_EQ(channels->GetCount(), 16u);
    EXPECT_EQ(channels->GetString(15), "16");
}

TEST_F(NoteModePanelTest, ChoicesStoreIntoThatStepOnly) {
    // Chosen by list index; index and note number are equal, so 60 stores 60.
    Choose(NoteList(1, 3), 60);
    EXPECT_EQ(Step(1, 3).number, 60);
    EXPECT_TRUE(MarkerShown());
    markerLabel.label->Hide();
    Choose(NoteList(1, 3), "1 - C#");
    EXPECT_EQ(Step(1, 3).number, 1);
    EXPECT_TRUE(MarkerShown());
    Choose(ChannelList(1, 3), "16");
    // Choosing a channel leaves the note chosen before and leaves the step switched off.
    EXPECT_EQ(Step(1, 3), (ControlEntry{false, 15, 1, false}));

    for (int q : {0, 2, 3}) EXPECT_EQ(Step(q, 3), ControlEntry{}) << q;
    EXPECT_EQ(Step(1, 2), ControlEntry{});
}

TEST_F(NoteModePanelTest, StepSwitchStoresEnabledForThatStepAndLeavesListsUsable) {
    // Switching off clears only enabled and keeps channel 3 and note 61; unlike an axis switch,
    // the lists stay usable.
    Click(StepSwitch(2, 1));
    EXPECT_EQ(Step(2, 1), (ControlEntry{false, 3, 61, false}));
    EXPECT_TRUE(MarkerShown());
    EXPECT_TRUE(ChannelList(2, 1)->IsEnabled());
    EXPECT_TRUE(NoteList(2, 1)->IsEnabled());

    Click(StepSwitch(3, 1));
    EXPECT_TRUE(Step(3, 1).enabled);
    EXPECT_FALSE(Step(2, 1).enabled);
    EXPECT_FALSE(Step(1, 1).enabled);
}

TEST_F(NoteModePanelTest, QuadrantButtonsChooseThePageAndWhitenTheirButton) {
    const wxColour pageColour = panel->GetBackgroundColour();
    for (int chosen : {2, 2, 3, 0}) {
        Click(Button(chosen));
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(Quadrant(q).IsShown(), q == chosen) << "chosen " << chosen << " page " << q;
            EXPECT_EQ(Button(q)->GetBackgroundColour(), q == chosen ? *wxWHITE : pageColour)
                << "chosen " << chosen << " button " << q;
        }
    }
    // The chosen quadrant is kept across hiding the page and showing it again.
    Click(Button(2));
    pages->ShowOnly(Mode());
    panel->Hide();
    pages->ShowOnly(Mode());
    EXPECT_TRUE(Quadrant(2).IsShown());
}

TEST_F(NoteModePanelTest, ShowModeShowsTheStepsWithoutMarkingAnEdit) {
    Mode().SetStep(3, 0, {true, 15, 127});
    Mode().SetStep(2, 1, {false, 0, 0});
    // Channel 99 and note 200 are beyond the lists, so they show as the last entries, 15 and 127.
    Mode().SetStep(1, 2, {true, 99, 200});  // as a hand-edited preset could hold
    panel->ShowMode();
    EXPECT_FALSE(MarkerShown());
    EXPECT_TRUE(StepSwitch(3, 0)->GetValue());
    EXPECT_EQ(ChannelList(3, 0)->GetStringSelection(), "16");
    EXPECT_EQ(NoteList(3, 0)->GetStringSelection(), "127 - G");
    EXPECT_FALSE(StepSwitch(2, 1)->GetValue());
    EXPECT_EQ(NoteList(2, 1)->GetSelection(), 0);
    EXPECT_EQ(ChannelList(1, 2)->GetSelection(), 15);
    EXPECT_EQ(NoteList(1, 2)->GetSelection(), 127);

    // The step keeps what no list holds until that list is chosen.
    Click(StepSwitch(1, 2));
    EXPECT_EQ(Step(1, 2), (ControlEntry{false, 99, 200, false}));
    Choose(NoteList(1, 2), 64);
    EXPECT_EQ(Step(1, 2), (ControlEntry{false, 99, 64, false}));
}

}  // namespace
}  // namespace orvex::test
