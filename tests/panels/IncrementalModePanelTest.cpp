/*
 * Tests the incremental mode page that ModePages builds. It has three axis pages switched by X, Y
 * and Z buttons. Each page holds an axis switch and four rows, and each row has an on switch, a
 * channel list, a controller list and a reverse box. The fixture gives ModePages one
 * IncrementalMode and the "*" marker, then reaches the controls by child id: the axis index for
 * buttons, and 50, 100, 150 or 200 plus the row for row controls. Tests drive the controls and
 * check the stored ControlEntry, which rows are greyed and whether the marker is shown, while
 * ShowMode and Refresh copy the mode into the controls.
 */
#include <array>

#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/ModePages.h"

namespace orvex::test {
namespace {

class IncrementalModePanelTest : public ::testing::Test {
protected:
    IncrementalModePanelTest() {
        modes.push_back(std::make_unique<IncrementalMode>(nullptr, directory.Prefix()));
        // ModePages gets the modes and the marker's address; the page under test is then taken
        // from it instead of being built directly.
        pages = std::make_unique<ModePages>(TestFrame(), modes, &markerLabel.marker);
        panel = pages->IncrementalPage();
    }
    ~IncrementalModePanelTest() override { panel->Destroy(); }

    IncrementalAxisPanel& Axis(int axis) { return panel->GetAxisPanel(axis); }
    wxButton* Button(int axis) { return FindChild<wxButton>(panel, axis); }
    wxCheckBox* AxisSwitch(int axis) { return FindChild<wxCheckBox>(&Axis(axis), 0); }
    wxCheckBox* RowSwitch(int axis, int row) {
        return FindChild<wxCheckBox>(&Axis(axis), 50 + row);
    }
    wxComboBox* ChannelList(int axis, int row) {
        return FindChild<wxComboBox>(&Axis(axis), 100 + row);
    }
    wxComboBox* ControlList(int axis, int row) {
        return FindChild<wxComboBox>(&Axis(axis), 150 + row);
    }
    wxCheckBox* ReverseBox(int axis, int row) {
        return FindChild<wxCheckBox>(&Axis(axis), 200 + row);
    }
    // Returns the row switch's state and also checks that the row's other three controls match it,
    // so a row is only ever greyed as a whole.
    bool RowEnabled(int axis, int row) {
        const bool enabled = RowSwitch(axis, row)->IsEnabled();
        EXPECT_EQ(ChannelList(axis, row)->IsEnabled(), enabled);
        EXPECT_EQ(ControlList(axis, row)->IsEnabled(), enabled);
        EXPECT_EQ(ReverseBox(axis, row)->IsEnabled(), enabled);
        return enabled;
    }
    // Visible axis page, -1 when none or several are.
    int VisibleAxis() {
        // -1 means none seen yet and -2 means more than one; e.g. pages 0 and 2 shown go -1 to 0
        // to -2, and the result is -1.
        int visible = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (Axis(axis).IsShown()) visible = visible == -1 ? axis : -2;
        }
        return visible < 0 ? -1 : visible;
    }

    ControlEntry Row(int axis, int row) const { return Mode().Row(axis, row); }
    // The cast uses a reference, so a first mode of another type would throw instead of giving
    // null.
    IncrementalMode& Mode() const { return dynamic_cast<IncrementalMode&>(*modes.front()); }
    bool MarkerShown() const { return markerLabel.label->IsShown(); }

    ScratchDirectory directory;
    std::vector<std::unique_ptr<orvex::Mode>> modes;
    MarkerLabel markerLabel;
    std::unique_ptr<ModePages> pages;
    IncrementalModePanel* panel = nullptr;
};

TEST_F(IncrementalModePanelTest, PagesMakeAHiddenPageWithXAxisShownAndListsFilled) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->GetPosition(), wxPoint(390, 100));
    EXPECT_EQ(panel->GetSize(), wxSize(370, 150));
    // Only the X page is visible at first, and its button is whitened as the chosen one.
    EXPECT_EQ(VisibleAxis(), 0);
    EXPECT_EQ(Button(0)->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(Button(0)->GetLabel(), "&X");
    EXPECT_EQ(Button(2)->GetLabel(), "&Z");

    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(Axis(axis).GetPosition(), wxPoint(100, 0));
        EXPECT_TRUE(Mode().IsAxisOn(axis));
        EXPECT_TRUE(AxisSwitch(axis)->GetValue());
    }
    EXPECT_EQ(AxisSwitch(1)->GetLabel(), "Enable Y Axis");

    wxComboBox* channels = ChannelList(0, 0);
    // Channels are listed 1 to 16 but stored 0 to 15, so list index and stored channel are equal.
    ASSERT_EQ(channels->GetCount(), 16u);
    EXPECT_EQ(channels->GetString(0), "1");
    EXPECT_EQ(channels->GetString(15), "16");
    EXPECT_EQ(channels->GetSelection(), 0);

    wxComboBox* controls = ControlList(0, 3);
    // "Note Range" comes first and controllers 000 to 127 follow, so the list index is the number
    // plus one; selection 1 is controller 0.
    ASSERT_EQ(controls->GetCount(), 129u);
    EXPECT_EQ(controls->GetString(0), "Note Range");
    EXPECT_EQ(controls->GetString(1), "000 - ");
    EXPECT_EQ(controls->GetString(2), "001 - Modulation");
    EXPECT_EQ(controls->GetString(3), "002 - ");
    EXPECT_EQ(controls->GetString(8), "007 - Volume");
    EXPECT_EQ(controls->GetString(128), "127 - ");
    EXPECT_EQ(controls->GetSelection(), 1);  // number 0
    EXPECT_EQ(ControlList(2, 3)->GetPosition(), wxPoint(105, 45 + 60));
}

TEST_F(IncrementalModePanelTest, ListChoicesStoreChannelAndNumberOfThatRowOnly) {
    struct Case {
        const char* text;
        int number;
    };
    // "Note Range" stores -1; any other entry stores the number in its first three digits.
    for (const Case& c : {Case{"Note Range", -1}, Case{"000 - ", 0}, Case{"127 - ", 127},
                          Case{"007 - Volume", 7}}) {
        // The marker is hidden before each choice, so each choice must show it again by itself.
        markerLabel.label->Hide();
        Choose(ControlList(1, 2), c.text);
        EXPECT_EQ(Row(1, 2).number, c.number) << c.text;
        EXPECT_TRUE(MarkerShown()) << c.text;
    }
    for (const auto& [text, channel] : {std::pair{"1", 0}, std::pair{"16", 15}}) {
        Choose(ChannelList(1, 2), text);
        EXPECT_EQ(Row(1, 2).channel, channel) << text;
    }
    // Same row on the other axes, and other rows of Y, untouched.
    for (int axis : {0, 2}) {
        // Only Y row 2 was changed, so the same row on X and Z and the other Y rows keep default
        // entries.
        EXPECT_EQ(Row(axis, 2), ControlEntry{});
    }
    EXPECT_EQ(Row(1, 1), ControlEntry{});
}

TEST_F(IncrementalModePanelTest, RowSwitchAndReverseBoxChangeOnlyTheirAxisRow) {
    Click(RowSwitch(1, 2));
    EXPECT_TRUE(Row(1, 2).enabled);
    EXPECT_TRUE(MarkerShown());
    for (int axis : {0, 2}) EXPECT_FALSE(Row(axis, 2).enabled);
    EXPECT_FALSE(Row(1, 1).enabled);

    Click(ReverseBox(1, 2));
    EXPECT_TRUE(Row(1, 2).reverse);
    Click(RowSwitch(1, 2));
    // Entries read {enabled, channel, number, reverse}. Switching the row off clears only enabled
    // and keeps the reverse flag.
    EXPECT_EQ(Row(1, 2), (ControlEntry{false, 0, 0, true}));
    for (int axis : {0, 2}) EXPECT_FALSE(Row(axis, 2).reverse);
}

TEST_F(IncrementalModePanelTest, AxisSwitchGreysRowsAndKeepsTheirValues) {
    // Channel 4 should show as list index 4 and controller 7 as index 8, once the axis is switched
    // back on.
    Mode().SetRow(1, 0, {true, 4, 7, true});
    panel->ShowMode();

    // Switching the axis off greys all four of its rows but leaves the stored row and the other
    // axes' rows as they were.
    Click(AxisSwitch(1));
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(Mode().IsAxisOn(1));
    for (int row = 0; row < 4; ++row) EXPECT_FALSE(RowEnabled(1, row)) << row;
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(RowEnabled(0, row)) << row;
    EXPECT_EQ(Row(1, 0), (ControlEntry{true, 4, 7, true}));

    Click(AxisSwitch(1));
    EXPECT_TRUE(Mode().IsAxisOn(1));
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(RowEnabled(1, row)) << row;
    EXPECT_TRUE(RowSwitch(1, 0)->GetValue());
    EXPECT_EQ(ChannelList(1, 0)->GetSelection(), 4);
    EXPECT_EQ(ControlList(1, 0)->GetSelection(), 8);
    EXPECT_TRUE(ReverseBox(1, 0)->GetValue());
    EXPECT_EQ(Row(1, 0), (ControlEntry{true, 4, 7, true}));
}

TEST_F(IncrementalModePanelTest, ShowModeShowsTheModeWithoutMarkingAnEdit) {
    Mode().SetRow(0, 1, {true, 15, -1, true});
    Mode().SetRow(2, 3, {false, 9, 127, false});
    Mode().SetAxisOn(1, false);
    // The change count is taken after the setup edits, so only something done by ShowMode could
    // move it.
    const unsigned changes = Mode().Changes();
    panel->ShowMode();

    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(Mode().Changes(), changes);
    EXPECT_TRUE(RowSwitch(0, 1)->GetValue());
    EXPECT_EQ(ChannelList(0, 1)->GetStringSelection(), "16");
    // Number -1 is shown as "Note Range", and channel 15 as "16".
    EXPECT_EQ(ControlList(0, 1)->GetStringSelection(), "Note Range");
    EXPECT_TRUE(ReverseBox(0, 1)->GetValue());
    EXPECT_EQ(ChannelList(2, 3)->GetStringSelection(), "10");
    EXPECT_EQ(ControlList(2, 3)->GetStringSelection(), "127 - ");

    // An axis off greys the rows like the switch does, but marks nothing.
    EXPECT_FALSE(AxisSwitch(1)->GetValue());
    // An axis that is off in the mode greys its rows just as clicking the switch does.
    for (int row = 0; row < 4; ++row) EXPECT_FALSE(RowEnabled(1, row));
    EXPECT_TRUE(RowEnabled(0, 0));

    // And back again.
    Mode().SetAxisOn(1, true);
    panel->ShowMode();
    EXPECT_TRUE(AxisSwitch(1)->GetValue());
    EXPECT_TRUE(RowEnabled(1, 0));
    EXPECT_FALSE(MarkerShown());
}

// A hand-edited preset's values no list holds are shown as the nearest
// choice and kept in the mode until the user picks that very list.
TEST_F(IncrementalModePanelTest, OutOfRangeEntriesShowTheNearestChoiceAndStayUntilChosen) {
    // Channel 20 and controller 300 are beyond the lists, so they show as the last entries, 15 and
    // 128. The -3 and -7 show as the first entries, index 0 ("Note Range") for the controller.
    Mode().SetRow(0, 0, {true, 20, 300, false});
    Mode().SetRow(0, 1, {true, -3, -7, false});
    panel->ShowMode();
    EXPECT_EQ(ChannelList(0, 0)->GetSelection(), 15);
    EXPECT_EQ(ControlList(0, 0)->GetSelection(), 128);
    EXPECT_EQ(ChannelList(0, 1)->GetSelection(), 0);
    EXPECT_EQ(ControlList(0, 1)->GetSelection(), 0);

    // Clicking reverse writes only that flag, so 20 and 300 survive.
    Click(ReverseBox(0, 0));
    EXPECT_EQ(Row(0, 0), (ControlEntry{true, 20, 300, true}));
    // Choosing channel "2" replaces only the channel; 300 stays until the controller list itself
    // is chosen.
    Choose(ChannelList(0, 0), "2");
    EXPECT_EQ(Row(0, 0), (ControlEntry{true, 1, 300, true}));
}

TEST_F(IncrementalModePanelTest, AxisButtonsChooseThePageAndWhitenTheirButton) {
    const wxColour pageColour = panel->GetBackgroundColour();
    // Choosing 2 twice checks that picking the page already shown changes nothing.
    for (int chosen : {2, 2, 1, 0}) {
        Click(Button(chosen));
        EXPECT_EQ(VisibleAxis(), chosen);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(Button(axis)->GetBackgroundColour(), axis == chosen ? *wxWHITE : pageColour)
                << "chosen " << chosen << " button " << axis;
        }
    }
}

TEST_F(IncrementalModePanelTest, VisibleAxisSurvivesHidingAndShowingThePage) {
    Click(Button(2));
    // ShowOnly shows the page again after it is hidden, and the axis chosen before, Z, is still
    // the visible one.
    pages->ShowOnly(Mode());
    panel->Hide();
    pages->ShowOnly(Mode());
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(VisibleAxis(), 2);
    // Moving the pages moves this page with them.
    pages->Move(500, 100);
    EXPECT_EQ(panel->GetPosition(), wxPoint(500, 100));
}

}  // namespace
}  // namespace orvex::test

namespace orvex::test {
namespace {

// Controller 0 is Bank Select: a row that is on with it warns, in its
// controller list's tooltip, and stops warning once the row is off or
// another controller is chosen. The list keeps offering controller 0.
TEST_F(IncrementalModePanelTest, ARowOnWithControllerZeroWarnsOfBankSelect) {
    EXPECT_EQ(Axis(0).ControllerTip(0), "");
    Click(RowSwitch(0, 0));
    // The warning needs both the row on and controller 0; row 1, which is off, has no tip.
    EXPECT_EQ(Axis(0).ControllerTip(0), "Controller 0 is Bank Select");
    EXPECT_EQ(Axis(0).ControllerTip(1), "");
    // Chosen by list index: 8 is controller 7 and 1 is controller 0.
    Choose(ControlList(0, 0), 8);  // "007 - Volume"
    EXPECT_EQ(Axis(0).ControllerTip(0), "");
    Choose(ControlList(0, 0), 1);  // "000 - "
    EXPECT_EQ(Axis(0).ControllerTip(0), "Controller 0 is Bank Select");
    Click(RowSwitch(0, 0));
    EXPECT_EQ(Axis(0).ControllerTip(0), "");

    // Shown from the mode too, as after a preset load.
    Mode().SetRow(1, 2, {true, 0, 0, false});
    // ShowMode sets the tip from the stored row as well as from clicks.
    panel->ShowMode();
    EXPECT_EQ(Axis(1).ControllerTip(2), "Controller 0 is Bank Select");
}

}  // namespace
}  // namespace orvex::test

namespace orvex::test {
namespace {

// A change made elsewhere (a preset, the smoothing settings) shows on the page
// and in the "*" at the next refresh; a refresh with nothing new leaves the
// controls alone.
TEST_F(IncrementalModePanelTest, PagesShowChangesMadeElsewhereAtTheNextRefresh) {
    pages->Refresh(Mode());
    EXPECT_FALSE(MarkerShown());
    Mode().SetRow(0, 0, {true, 3, 7, false});
    // Writing to the mode directly does not touch the controls until the next Refresh.
    EXPECT_FALSE(RowSwitch(0, 0)->GetValue());
    pages->Refresh(Mode());
    EXPECT_TRUE(RowSwitch(0, 0)->GetValue());
    EXPECT_EQ(ChannelList(0, 0)->GetSelection(), 3);
    EXPECT_TRUE(MarkerShown());

    // SetSelection sends no event, so the mode still holds channel 3.
    ChannelList(0, 0)->SetSelection(5);  // shown, not yet chosen
    // With nothing new in the mode, Refresh leaves the shown 5 in place.
    pages->Refresh(Mode());
    EXPECT_EQ(ChannelList(0, 0)->GetSelection(), 5);

    // Saving is a change the next Refresh picks up: the marker hides and the list shows the stored
    // 3 again.
    ASSERT_TRUE(Mode().SavePreset("saved"));
    pages->Refresh(Mode());
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(ChannelList(0, 0)->GetSelection(), 3);
}

}  // namespace
}  // namespace orvex::test
