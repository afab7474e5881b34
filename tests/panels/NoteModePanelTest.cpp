#include <array>

#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "ui/panels/NoteModePanel.h"
#include "ui/panels/WxModePanelFactory.h"

namespace orvex::test {
namespace {

class NoteModePanelTest : public ::testing::Test {
protected:
    NoteModePanelTest() {
        entries[2][1]->Set(true, 3, 61, false);
        WxModePanelFactory factory(TestFrame());
        view = factory.CreateNotePanel(4, {&entries[0], &entries[1], &entries[2], &entries[3]},
                                       &markerLabel.marker);
        panel = dynamic_cast<NoteModePanel*>(view);
    }
    ~NoteModePanelTest() override { panel->Destroy(); }

    NoteQuadrantPanel& Quadrant(int q) { return panel->GetQuadrantPanel(q); }
    wxButton* Button(int q) { return FindChild<wxButton>(panel, q); }
    wxCheckBox* StepSwitch(int q, int step) {
        return FindChild<wxCheckBox>(&Quadrant(q), 100 + step);
    }
    wxComboBox* ChannelList(int q, int step) {
        return FindChild<wxComboBox>(&Quadrant(q).GetStepSelector(step), 0);
    }
    wxComboBox* NoteList(int q, int step) {
        return FindChild<wxComboBox>(&Quadrant(q).GetStepSelector(step), 1);
    }

    std::array<EntryList, 4> entries{MakeEntries(4), MakeEntries(4), MakeEntries(4),
                                     MakeEntries(4)};
    MarkerLabel markerLabel;
    NotePanelView* view = nullptr;
    NoteModePanel* panel = nullptr;
};

TEST_F(NoteModePanelTest, FactoryMakesHiddenPageShowingTheEntries) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->GetPosition(), wxPoint(390, 100));
    EXPECT_EQ(panel->GetSize(), wxSize(370, 150));

    // 1 top left, 2 top right, 3 bottom right, 4 bottom left.
    const wxPoint positions[4] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(Button(q)->GetPosition(), positions[q]) << q;
        EXPECT_EQ(Button(q)->GetLabel(), wxString::Format("&%d", q + 1));
        EXPECT_EQ(Quadrant(q).IsShown(), q == 0);
        EXPECT_EQ(StaticTextsOf(&Quadrant(q)).front(), wxString::Format("Quadrant %d", q + 1));
    }
    EXPECT_EQ(Button(0)->GetBackgroundColour(), *wxWHITE);

    EXPECT_TRUE(StepSwitch(2, 1)->GetValue());
    EXPECT_EQ(ChannelList(2, 1)->GetStringSelection(), "4");
    EXPECT_EQ(NoteList(2, 1)->GetStringSelection(), "61 - C#");
    EXPECT_EQ(Quadrant(2).GetEntryNumber(1), 61);
    EXPECT_EQ(Quadrant(2).GetEntryChannel(1), 3);
    EXPECT_FALSE(StepSwitch(0, 0)->GetValue());
    EXPECT_EQ(NoteList(0, 0)->GetStringSelection(), "0 - C");
}

TEST_F(NoteModePanelTest, NoteListReadsNumberAndPitchName) {
    wxComboBox* notes = NoteList(0, 0);
    ASSERT_EQ(notes->GetCount(), 128u);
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
    Choose(NoteList(1, 3), 60);
    EXPECT_EQ(entries[1][3]->number, 60);
    EXPECT_TRUE(markerLabel.marker.IsShown());
    markerLabel.label->Hide();
    Choose(NoteList(1, 3), "1 - C#");
    EXPECT_EQ(entries[1][3]->number, 1);
    EXPECT_TRUE(markerLabel.marker.IsShown());
    Choose(ChannelList(1, 3), "16");
    EXPECT_EQ(entries[1][3]->channel, 15);
    EXPECT_EQ(Quadrant(1).GetEntryChannel(3), 15);
    EXPECT_EQ(Quadrant(1).GetEntryNumber(3), 1);

    for (int q : {0, 2, 3}) EXPECT_EQ(entries[q][3]->channel, 0) << q;
    EXPECT_EQ(entries[1][2]->number, 0);
}

TEST_F(NoteModePanelTest, StepSwitchStoresEnabledForThatStepAndLeavesListsUsable) {
    Click(StepSwitch(2, 1));
    EXPECT_FALSE(entries[2][1]->enabled);
    EXPECT_FALSE(Quadrant(2).IsEntryEnabled(1));
    EXPECT_TRUE(markerLabel.marker.IsShown());
    EXPECT_TRUE(ChannelList(2, 1)->IsEnabled());
    EXPECT_TRUE(NoteList(2, 1)->IsEnabled());

    Click(StepSwitch(3, 1));
    EXPECT_TRUE(entries[3][1]->enabled);
    EXPECT_FALSE(entries[2][1]->enabled);
    EXPECT_FALSE(entries[1][1]->enabled);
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
    Click(Button(2));
    view->Show(true);
    view->Show(false);
    view->Show(true);
    EXPECT_TRUE(Quadrant(2).IsShown());
}

TEST_F(NoteModePanelTest, UpdateControlsShowsEntriesWithoutMarkingAnEdit) {
    entries[3][0]->Set(true, 15, 127, false);
    entries[2][1]->Set(false, 0, 0, false);
    entries[1][2]->Set(true, 99, 200, false);  // as a hand-edited preset could hold
    EXPECT_TRUE(view->UpdateControls({&entries[0], &entries[1], &entries[2], &entries[3]}));
    EXPECT_FALSE(markerLabel.marker.IsShown());
    EXPECT_TRUE(Quadrant(3).IsEntryEnabled(0));
    EXPECT_EQ(ChannelList(3, 0)->GetStringSelection(), "16");
    EXPECT_EQ(NoteList(3, 0)->GetStringSelection(), "127 - G");
    EXPECT_FALSE(Quadrant(2).IsEntryEnabled(1));
    EXPECT_EQ(Quadrant(2).GetEntryNumber(1), 0);
    EXPECT_EQ(Quadrant(1).GetEntryChannel(2), 15);
    EXPECT_EQ(Quadrant(1).GetEntryNumber(2), 127);
}

}  // namespace
}  // namespace orvex::test
