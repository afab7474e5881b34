/*
 * Drives the main window's controls through the fixture and checks that each command reaches both
 * the tracking state and what the control itself shows. The controls covered are the threshold
 * slider and its label, the five check boxes, the About box and the filter colour chooser. Every
 * test calls Open first; dialogs are not really shown but recorded by the fixture, as in messages
 * and chosenColour.
 */
#include <atomic>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>

#include "MainWindowFixture.h"

namespace orvex::test {
namespace {

TEST_F(MainWindowTest, ThresholdSliderSetsTheValueAndItsLabel) {
    Open();
    auto* slider = Control<wxSlider>(IdThresholdSlider);
    ASSERT_NE(ThresholdLabel(), nullptr);
    // The default of the settings file.
    EXPECT_EQ(slider->GetValue(), 224);
    EXPECT_EQ(ThresholdLabel()->GetLabel(), "224");

    // Both ends, 0 and 255, and then a value between them, each checked in turn, so a label left
    // over from the previous value would fail.
    for (const int value : {0, 255, 17}) {
        slider->SetValue(value);
        // wxSlider::SetValue moves the knob without raising an event, so the slider command is
        // sent by hand, as a drag would send it.
        SendCommand(slider, wxEVT_SLIDER, value);
        EXPECT_EQ(ThresholdLabel()->GetLabel(), wxString::Format("%d", value));
        EXPECT_EQ(frame->State().Threshold(), value);
    }
}

TEST_F(MainWindowTest, CheckBoxesStoreTheirValueForTheWorker) {
    Open();
    TrackingState& state = frame->State();
    // Pairs each check box id with the state getter that must mirror it, called through a member
    // pointer.
    struct Box {
        int id;
        bool (TrackingState::*value)() const;
    };
    const Box boxes[] = {
        {IdShowThresholdCheck, &TrackingState::ShowThresholdImage},
        {IdInvertCheck, &TrackingState::InvertImage},
        {IdFilterCheck, &TrackingState::FilterImage},
        {IdOutputMidiCheck, &TrackingState::OutputMidi},
        {IdZIsAllBlackCheck, &TrackingState::ZIsAllBlack},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.id);
        auto* check = Control<wxCheckBox>(box.id);
        // Two clicks toggle the box both ways, so the state must follow in both directions,
        // whatever the box started as.
        for (int click = 0; click < 2; ++click) {
            Click(check);
            EXPECT_EQ((state.*box.value)(), check->GetValue());
        }
    }
}

TEST_F(MainWindowTest, AboutBoxNamesTheProgramAndItsVersion) {
    Open();
    ChooseMenu(frame, wxID_ABOUT);
    ASSERT_EQ(messages.size(), 1u);
    const ShownMessage& about = messages[0];
    EXPECT_EQ(about.caption, "About ORVEX");
    EXPECT_TRUE(about.text.StartsWith("Orvex (ORVEX)\nVersion 0.6\nby ")) << about.text;
    EXPECT_NE(about.text.Find("\n\nSpecial thanks to: "), wxNOT_FOUND) << about.text;
    EXPECT_FALSE(about.text.EndsWith("\n"));
    EXPECT_TRUE(about.style & wxICON_INFORMATION);
    EXPECT_TRUE(about.style & wxOK);
}

TEST_F(MainWindowTest, ColourChooserSetsTheFilterColourAndTheButton) {
    WindowOptions options;
    options.settings.filterColour = {0, 128, 255};
    Open(options);
    auto* button = Control<wxButton>(IdFilterColourButton);

    // The chooser returns red, and both the state and the button's background must take it.
    chosenColour = *wxRED;
    Click(button);
    EXPECT_EQ(frame->State().GetFilterColour(), (FilterColour{255, 0, 0}));
    EXPECT_EQ(button->GetBackgroundColour(), wxColour(255, 0, 0));

    // Cancel: the chooser hands back the colour it started with.
    chosenColour = wxColour();
    Click(button);
    // After the cancel, the colour from the previous choice stays in both places.
    EXPECT_EQ(frame->State().GetFilterColour(), (FilterColour{255, 0, 0}));
    EXPECT_EQ(button->GetBackgroundColour(), wxColour(255, 0, 0));
}

}  // namespace
}  // namespace orvex::test
