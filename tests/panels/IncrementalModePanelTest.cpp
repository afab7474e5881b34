#include <array>

#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/WxModePanelFactory.h"

namespace orvex::test {
namespace {

class IncrementalModePanelTest : public ::testing::Test {
protected:
    IncrementalModePanelTest() {
        EntryList* lists[3] = {&entries[0], &entries[1], &entries[2]};
        WxModePanelFactory factory(TestFrame());
        view = factory.CreateIncrementalPanel(lists, &markerLabel.marker);
        panel = dynamic_cast<IncrementalModePanel*>(view);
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
    bool RowEnabled(int axis, int row) {
        const bool enabled = RowSwitch(axis, row)->IsEnabled();
        EXPECT_EQ(ChannelList(axis, row)->IsEnabled(), enabled);
        EXPECT_EQ(ControlList(axis, row)->IsEnabled(), enabled);
        EXPECT_EQ(ReverseBox(axis, row)->IsEnabled(), enabled);
        return enabled;
    }
    // Visible axis page, -1 when none or several are.
    int VisibleAxis() {
        int visible = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (Axis(axis).IsShown()) visible = visible == -1 ? axis : -2;
        }
        return visible < 0 ? -1 : visible;
    }

    std::array<EntryList, 3> entries{MakeEntries(4), MakeEntries(4), MakeEntries(4)};
    MarkerLabel markerLabel;
    IncrementalPanelView* view = nullptr;
    IncrementalModePanel* panel = nullptr;
};

TEST_F(IncrementalModePanelTest, FactoryMakesHiddenPageWithXAxisShownAndListsFilled) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->GetPosition(), wxPoint(390, 100));
    EXPECT_EQ(panel->GetSize(), wxSize(370, 150));
    EXPECT_EQ(VisibleAxis(), 0);
    EXPECT_EQ(Button(0)->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(Button(0)->GetLabel(), "&X");
    EXPECT_EQ(Button(2)->GetLabel(), "&Z");

    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(Axis(axis).GetPosition(), wxPoint(100, 0));
        EXPECT_TRUE(Axis(axis).IsAxisEnabled());
        EXPECT_TRUE(AxisSwitch(axis)->GetValue());
    }
    EXPECT_EQ(AxisSwitch(1)->GetLabel(), "Enable Y Axis");

    wxComboBox* channels = ChannelList(0, 0);
    ASSERT_EQ(channels->GetCount(), 16u);
    EXPECT_EQ(channels->GetString(0), "1");
    EXPECT_EQ(channels->GetString(15), "16");
    EXPECT_EQ(channels->GetSelection(), 0);

    wxComboBox* controls = ControlList(0, 3);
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
    for (const Case& c : {Case{"Note Range", -1}, Case{"000 - ", 0}, Case{"127 - ", 127},
                          Case{"007 - Volume", 7}}) {
        markerLabel.label->Hide();
        Choose(ControlList(1, 2), c.text);
        EXPECT_EQ(entries[1][2]->number, c.number) << c.text;
        EXPECT_EQ(Axis(1).GetEntryNumber(2), c.number) << c.text;
        EXPECT_TRUE(markerLabel.marker.IsShown()) << c.text;
    }
    for (const auto& [text, channel] : {std::pair{"1", 0}, std::pair{"16", 15}}) {
        Choose(ChannelList(1, 2), text);
        EXPECT_EQ(entries[1][2]->channel, channel) << text;
        EXPECT_EQ(Axis(1).GetEntryChannel(2), channel) << text;
    }
    // Same row on the other axes, and other rows of Y, untouched.
    for (int axis : {0, 2}) {
        EXPECT_EQ(entries[axis][2]->number, 0);
        EXPECT_EQ(entries[axis][2]->channel, 0);
    }
    EXPECT_EQ(entries[1][1]->channel, 0);
}

TEST_F(IncrementalModePanelTest, RowSwitchAndReverseBoxChangeOnlyTheirAxisRow) {
    Click(RowSwitch(1, 2));
    EXPECT_TRUE(entries[1][2]->enabled);
    EXPECT_TRUE(Axis(1).IsEntryEnabled(2));
    EXPECT_TRUE(markerLabel.marker.IsShown());
    for (int axis : {0, 2}) EXPECT_FALSE(entries[axis][2]->enabled);
    EXPECT_FALSE(entries[1][1]->enabled);

    Click(ReverseBox(1, 2));
    EXPECT_TRUE(entries[1][2]->reverse);
    EXPECT_TRUE(Axis(1).IsEntryReversed(2));
    Click(RowSwitch(1, 2));
    EXPECT_FALSE(entries[1][2]->enabled);
    for (int axis : {0, 2}) EXPECT_FALSE(entries[axis][2]->reverse);
}

TEST_F(IncrementalModePanelTest, AxisSwitchGreysRowsAndKeepsTheirValues) {
    entries[1][0]->Set(true, 4, 7, true);
    const bool flags[3] = {true, true, true};
    const EntryList* lists[3] = {&entries[0], &entries[1], &entries[2]};
    view->UpdateControls(flags, lists);

    Click(AxisSwitch(1));
    EXPECT_TRUE(markerLabel.marker.IsShown());
    EXPECT_FALSE(Axis(1).IsAxisEnabled());
    for (int row = 0; row < 4; ++row) EXPECT_FALSE(RowEnabled(1, row)) << row;
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(RowEnabled(0, row)) << row;
    EXPECT_TRUE(entries[1][0]->enabled);
    EXPECT_EQ(entries[1][0]->channel, 4);
    EXPECT_EQ(entries[1][0]->number, 7);
    EXPECT_TRUE(entries[1][0]->reverse);

    Click(AxisSwitch(1));
    EXPECT_TRUE(Axis(1).IsAxisEnabled());
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(RowEnabled(1, row)) << row;
    EXPECT_TRUE(Axis(1).IsEntryEnabled(0));
    EXPECT_EQ(Axis(1).GetEntryChannel(0), 4);
    EXPECT_EQ(Axis(1).GetEntryNumber(0), 7);
    EXPECT_TRUE(Axis(1).IsEntryReversed(0));
}

TEST_F(IncrementalModePanelTest, UpdateControlsShowsEntriesWithoutMarkingAnEdit) {
    entries[0][1]->Set(true, 15, -1, true);
    entries[2][3]->Set(false, 9, 127, false);
    const bool flags[3] = {true, false, true};
    const EntryList* lists[3] = {&entries[0], &entries[1], &entries[2]};
    EXPECT_TRUE(view->UpdateControls(flags, lists));

    EXPECT_FALSE(markerLabel.marker.IsShown());
    EXPECT_TRUE(RowSwitch(0, 1)->GetValue());
    EXPECT_EQ(ChannelList(0, 1)->GetStringSelection(), "16");
    EXPECT_EQ(ControlList(0, 1)->GetStringSelection(), "Note Range");
    EXPECT_TRUE(ReverseBox(0, 1)->GetValue());
    EXPECT_EQ(ChannelList(2, 3)->GetStringSelection(), "10");
    EXPECT_EQ(ControlList(2, 3)->GetStringSelection(), "127 - ");

    // A false flag greys the rows like the switch does, but marks nothing.
    EXPECT_FALSE(AxisSwitch(1)->GetValue());
    EXPECT_FALSE(Axis(1).IsAxisEnabled());
    for (int row = 0; row < 4; ++row) EXPECT_FALSE(RowEnabled(1, row));
    EXPECT_TRUE(RowEnabled(0, 0));

    // And back again.
    const bool allOn[3] = {true, true, true};
    view->UpdateControls(allOn, lists);
    EXPECT_TRUE(Axis(1).IsAxisEnabled());
    EXPECT_TRUE(RowEnabled(1, 0));
    EXPECT_FALSE(markerLabel.marker.IsShown());
}

TEST_F(IncrementalModePanelTest, OutOfRangeEntriesShowTheNearestChoice) {
    entries[0][0]->Set(true, 20, 300, false);
    entries[0][1]->Set(true, -3, -7, false);
    const bool flags[3] = {true, true, true};
    const EntryList* lists[3] = {&entries[0], &entries[1], &entries[2]};
    view->UpdateControls(flags, lists);
    EXPECT_EQ(Axis(0).GetEntryChannel(0), 15);
    EXPECT_EQ(Axis(0).GetEntryNumber(0), 127);
    EXPECT_EQ(Axis(0).GetEntryChannel(1), 0);
    EXPECT_EQ(Axis(0).GetEntryNumber(1), -1);
}

TEST_F(IncrementalModePanelTest, AxisButtonsChooseThePageAndWhitenTheirButton) {
    const wxColour pageColour = panel->GetBackgroundColour();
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
    view->Show(true);
    view->Show(false);
    view->Show(true);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(VisibleAxis(), 2);
    view->Move(500, 100);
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
    EXPECT_EQ(Axis(0).ControllerTip(0), "Controller 0 is Bank Select");
    EXPECT_EQ(Axis(0).ControllerTip(1), "");
    Choose(ControlList(0, 0), 8);  // "007 - Volume"
    EXPECT_EQ(Axis(0).ControllerTip(0), "");
    Choose(ControlList(0, 0), 1);  // "000 - "
    EXPECT_EQ(Axis(0).ControllerTip(0), "Controller 0 is Bank Select");
    Click(RowSwitch(0, 0));
    EXPECT_EQ(Axis(0).ControllerTip(0), "");

    // Shown from the entries too, as after a preset load.
    entries[1][2]->Set(true, 0, 0, false);
    const bool on[3] = {true, true, true};
    const EntryList* lists[3] = {&entries[0], &entries[1], &entries[2]};
    view->UpdateControls(on, lists);
    EXPECT_EQ(Axis(1).ControllerTip(2), "Controller 0 is Bank Select");
}

}  // namespace
}  // namespace orvex::test
