/*
 * Tests an AxisPanel that edits one axis's minimum and maximum for a mode and shows a live value
 * on a slider gauge. The fixture builds the panel over an IncrementalMode with chosen ranges. It
 * finds the two text fields by child id and the slider as the first slider child. It also records
 * every text notification the minimum field sends. Tests type into the fields or call the panel's
 * setters, then check what the mode stores, what the fields show and how the gauge is ranged.
 */
#include <vector>

#include <gtest/gtest.h>
#include <wx/slider.h>

#include "PanelFixtures.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"
#include "ui/panels/AxisPanel.h"

namespace orvex::test {
namespace {

class AxisPanelTest : public ::testing::Test {
protected:
    // Each test starts from a panel over empty ranges; a test that needs other starting values
    // calls Create again.
    AxisPanelTest() { Create(Ranges{}); }
    ~AxisPanelTest() override { panel->Destroy(); }

    void Create(const Ranges& initial) {
        // Create may be called a second time, so the earlier panel is destroyed first; the
        // destructor then destroys only the latest one.
        if (panel) panel->Destroy();
        // The ranges go into the mode before the panel is built, because the construction test
        // expects the fields to show them at once.
        mode.SetRanges(initial);
        // The final true gives the panel its "Min" and "Max" headings; the test without headings
        // passes false and finds only two labels.
        panel = new AxisPanel(TestFrame(), 5033, "X Axis", wxPoint(450, 280), mode, AxisX, true);
        minimumField = FindChild<wxTextCtrl>(panel, 0);
        maximumField = FindChild<wxTextCtrl>(panel, 1);
        // The gauge is found by type rather than by id, as the first slider among the panel's
        // direct children.
        gauge = FirstChildOf<wxSlider>(panel);
        // Every text the field notifies, including the nested ones.
        minimumField->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            // The field's value is read inside the handler, so every intermediate text is
            // captured, including one the panel writes back itself.
            notified.push_back(minimumField->GetValue());
            // Skip lets the event go on to any other handlers instead of being consumed here.
            event.Skip();
        });
    }
    // Indices 0 and 1 hold the X pair; the Z panel test shows Z using 4 and 5.
    int Minimum() { return mode.GetRanges()[0]; }
    int Maximum() { return mode.GetRanges()[1]; }
    // The labels read "Min", value, "Max", name, so index 1 is the value text that ShowValue
    // writes.
    wxString ValueText() { return StaticTextsOf(panel)[1]; }

    ScratchDirectory directory;
    IncrementalMode mode{nullptr, directory.Prefix()};
    AxisPanel* panel = nullptr;
    wxTextCtrl* minimumField = nullptr;
    wxTextCtrl* maximumField = nullptr;
    wxSlider* gauge = nullptr;
    std::vector<wxString> notified;
};

TEST_F(AxisPanelTest, ConstructionShowsTargetsWithoutStoringOrRangingTheGauge) {
    Ranges initial;
    initial[0] = 10;
    initial[1] = 20;
    initial[2] = 30;
    Create(initial);
    EXPECT_EQ(panel->GetPosition(), wxPoint(450, 280));
    EXPECT_EQ(panel->GetSize(), wxSize(250, 41));
    EXPECT_EQ(minimumField->GetValue(), "10");
    EXPECT_EQ(maximumField->GetValue(), "20");
    EXPECT_EQ(mode.GetRanges(), initial);
    // The gauge stays at 0..127 although the targets are 10..20, so construction fills the fields
    // without ranging the gauge.
    EXPECT_EQ(gauge->GetMin(), 0);
    EXPECT_EQ(gauge->GetMax(), 127);
    EXPECT_EQ(StaticTextsOf(panel), (std::vector<wxString>{"Min", "", "Max", "X Axis"}));
}

TEST_F(AxisPanelTest, PanelWithoutHeadingsEditsItsOwnAxisPair) {
    panel->Destroy();
    panel = new AxisPanel(TestFrame(), 5035, "Z Axis", wxPoint(450, 370), mode, AxisZ, false);
    // Without headings only the value label and the axis name remain.
    EXPECT_EQ(StaticTextsOf(panel), (std::vector<wxString>{"", "Z Axis"}));
    panel->SetRange(5, 60);
    Ranges expected;
    expected[4] = 5;
    expected[5] = 60;
    EXPECT_EQ(mode.GetRanges(), expected);
}

// Each keystroke is stored at once: "1" stores 1, then "2" makes the text "12" and stores 12, and
// the gauge's low end follows.
TEST_F(AxisPanelTest, EveryKeystrokeStoresTheFieldAndRangesTheGauge) {
    Clear(minimumField);
    notified.clear();
    Type(minimumField, "1");
    EXPECT_EQ(Minimum(), 1);
    Type(minimumField, "2");
    EXPECT_EQ(Minimum(), 12);
    EXPECT_EQ(notified, (std::vector<wxString>{"1", "12"}));
    EXPECT_EQ(gauge->GetMin(), 12);
    EXPECT_EQ(gauge->GetMax(), 127);
}

// Rejected text ("-5", "5a", " ") is replaced by "0". A lone or zero sign is shown but stores 0,
// and a plus sign is accepted. A fourth digit is not taken, so "1234" shows "123", and leading
// zeros are kept on screen.
TEST_F(AxisPanelTest, TypedTextIsStoredOrReplacedByZero) {
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    const Case cases[] = {
        {"-5", "0", 0},      {"5a", "0", 0},       {" ", "0", 0},
        {"-", "-", 0},       {"-0", "-0", 0},      {"+7", "+7", 7},
        {"999", "999", 999}, {"1234", "123", 123}, {"07", "07", 7},
    };
    for (const Case& c : cases) {
        // Minimum is reset to 50 before each case, so a stored 0 can only come from the typed
        // text.
        panel->SetMinimum(50);
        Clear(minimumField);
        Type(minimumField, c.typed);
        EXPECT_EQ(minimumField->GetValue(), c.shown) << "typed '" << c.typed << "'";
        EXPECT_EQ(Minimum(), c.stored) << "typed '" << c.typed << "'";
    }
}

TEST_F(AxisPanelTest, ReplacingTheTextNotifiesOnceMore) {
    Clear(minimumField);
    notified.clear();
    Type(minimumField, "-5");
    // "-5" gives three notifications: one per keystroke, then "0" when the panel replaces the
    // text.
    EXPECT_EQ(notified, (std::vector<wxString>{"-", "-5", "0"}));
    EXPECT_EQ(Minimum(), 0);
    EXPECT_EQ(gauge->GetMin(), 0);
}

TEST_F(AxisPanelTest, ClearingTheFieldStoresZeroAndLeavesItEmpty) {
    panel->SetMinimum(40);
    EXPECT_EQ(Minimum(), 40);
    Clear(minimumField);
    EXPECT_EQ(minimumField->GetValue(), "");
    EXPECT_EQ(Minimum(), 0);
    // So does deleting the last digit with Backspace.
    Type(minimumField, "7");
    // Backspace on the last digit must behave like clearing: the field stays empty while 0 is
    // stored.
    Backspace(minimumField);
    EXPECT_EQ(minimumField->GetValue(), "");
    EXPECT_EQ(Minimum(), 0);
}

TEST_F(AxisPanelTest, PastedTextWithALeadingBlankIsRefused) {
    // SetValue goes through the same check as typing, so a leading blank is refused here too.
    minimumField->SetValue(" 5");
    EXPECT_EQ(minimumField->GetValue(), "0");
    EXPECT_EQ(Minimum(), 0);
}

// The targets are stored in the order given; only the gauge swaps them.
TEST_F(AxisPanelTest, MinimumAboveMaximumIsStoredAsTyped) {
    panel->SetRange(100, 50);
    EXPECT_EQ(Minimum(), 100);
    EXPECT_EQ(Maximum(), 50);
    EXPECT_EQ(minimumField->GetValue(), "100");
    EXPECT_EQ(maximumField->GetValue(), "50");
    // The gauge covers the pair the right way round.
    EXPECT_EQ(gauge->GetMin(), 50);
    EXPECT_EQ(gauge->GetMax(), 100);
}

TEST_F(AxisPanelTest, SetRangeStoresEvenWhenTheFieldsAlreadyShowTheNumbers) {
    panel->SetRange(5, 100);
    ASSERT_EQ(gauge->GetMin(), 5);
    // The targets and gauge drift from the fields behind their back.
    minimumField->ChangeValue("0");
    maximumField->ChangeValue("127");
    Ranges drifted;
    drifted[0] = 50;
    drifted[1] = 60;
    mode.SetRanges(drifted);

    // SetRange must store and range the gauge even though the fields already hold these numbers.
    panel->SetRange(0, 127);
    EXPECT_EQ(Minimum(), 0);
    EXPECT_EQ(Maximum(), 127);
    EXPECT_EQ(gauge->GetMin(), 0);
    EXPECT_EQ(gauge->GetMax(), 127);
}

TEST_F(AxisPanelTest, NumbersBeyondTheFieldAreWrittenAsTheNearestThatFits) {
    // The field takes three digits, so 1500 becomes 999 and a negative becomes 0, in the field and
    // the mode alike.
    panel->SetMaximum(1500);
    EXPECT_EQ(maximumField->GetValue(), "999");
    EXPECT_EQ(Maximum(), 999);
    panel->SetMinimum(-250);
    EXPECT_EQ(minimumField->GetValue(), "0");
    EXPECT_EQ(Minimum(), 0);
}

TEST_F(AxisPanelTest, LockingGreysTheFieldsButValuesStillShow) {
    panel->SetLocked(true);
    EXPECT_FALSE(minimumField->IsEnabled());
    EXPECT_FALSE(maximumField->IsEnabled());
    // ShowValue still moves the gauge and writes the value label while the fields are locked.
    panel->ShowValue(64);
    EXPECT_EQ(gauge->GetValue(), 64);
    EXPECT_EQ(ValueText(), "64");
    panel->SetLocked(false);
    EXPECT_TRUE(minimumField->IsEnabled());
    EXPECT_TRUE(maximumField->IsEnabled());
}

// The fields follow the current mode: they show and edit its ranges, and
// are locked where it fixes them.
TEST_F(AxisPanelTest, UsingAnotherModeShowsAndEditsItsRanges) {
    panel->SetRange(20, 90);
    NoteMode note(nullptr, directory.Prefix());
    // Note mode fixes its ranges, so the fields are locked and show 0 and 127. The note mode's
    // ranges stay empty, and the 20..90 set earlier is not copied into it.
    panel->UseMode(note);
    EXPECT_FALSE(minimumField->IsEnabled());
    EXPECT_EQ(minimumField->GetValue(), "0");
    EXPECT_EQ(maximumField->GetValue(), "127");
    EXPECT_EQ(note.GetRanges(), Ranges{});

    IncrementalMode other(nullptr, directory.Prefix());
    other.SetRangeEnd(0, 7);
    panel->UseMode(other);
    EXPECT_TRUE(minimumField->IsEnabled());
    EXPECT_EQ(minimumField->GetValue(), "7");
    Clear(minimumField);
    Type(minimumField, "33");
    EXPECT_EQ(other.GetRanges()[0], 33);
    // Typing edits only the mode in use, so the first mode still holds 20.
    EXPECT_EQ(Minimum(), 20);  // the first mode keeps its own
    // An edit through the panel does not make the other mode report Modified.
    EXPECT_FALSE(other.Modified());
    panel->UseMode(mode);
    EXPECT_EQ(minimumField->GetValue(), "20");
}

TEST_F(AxisPanelTest, ShowValueOfAnEmptyAxisShowsMinusOneAtTheLowEnd) {
    panel->SetRange(20, 90);
    // -1 is written as text, while the gauge sits at the range's low end, 20.
    panel->ShowValue(-1);
    EXPECT_EQ(ValueText(), "-1");
    EXPECT_EQ(gauge->GetValue(), 20);
}

}  // namespace
}  // namespace orvex::test
