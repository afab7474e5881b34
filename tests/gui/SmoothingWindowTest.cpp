// Play > Smoothing...: the window edits the current mode's smoothing settings and
// plots the values the worker hands over.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include "MainWindowFixture.h"
#include "modes/Mode.h"
#include "tracking/TrackingState.h"
#include "ui/SmoothingWindow.h"

namespace orvex::test {
namespace {

SmoothingWindow* FindSmoothingWindow() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* smoothing = dynamic_cast<SmoothingWindow*>(window)) return smoothing;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> ControlsOf(wxWindow* window) {
    std::vector<T*> found;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* control = dynamic_cast<T*>(child)) found.push_back(control);
        for (T* inner : ControlsOf<T>(child)) found.push_back(inner);
    }
    return found;
}

TEST_F(MainWindowTest, SteadyWindowEditsTheCurrentModeAndFollowsChangesMadeElsewhere) {
    Open();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->FindMenu("Play"), bar->FindMenu("Help") - 1);
    ASSERT_EQ(FindSmoothingWindow(), nullptr);
    ChooseMenu(frame, IdSmoothingWindow);
    SmoothingWindow* window = FindSmoothingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetTitle(), "Steady: Incremental mode");

    Mode& mode = *frame->State().Modes().at(0);
    std::vector<wxCheckBox*> checks = ControlsOf<wxCheckBox>(window);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_FALSE(checks[0]->GetValue());
    checks[0]->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, checks[0]->GetId());
    click.SetEventObject(checks[0]);
    click.SetInt(1);
    checks[0]->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(mode.Smoothing().smoothing);
    EXPECT_TRUE(mode.Modified());

    // Smoothing on with the worker running: frames go on, and a change made
    // elsewhere (as a preset load makes one) reaches the controls with the next frame.
    StartWorker();
    ASSERT_TRUE(WaitForFrames(10));
    mode.SetSmoothing(SmoothingSettings{});
    ASSERT_TRUE(WaitForFrames(3));
    Pump();
    EXPECT_FALSE(checks[0]->GetValue());

    // Closing only hides it; the menu shows the same window again.
    window->Close();
    Pump();
    EXPECT_FALSE(window->IsShown());
    ChooseMenu(frame, IdSmoothingWindow);
    EXPECT_EQ(FindSmoothingWindow(), window);
    EXPECT_TRUE(window->IsShown());
}

}  // namespace
}  // namespace orvex::test
