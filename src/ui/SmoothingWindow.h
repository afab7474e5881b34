#pragma once

#include <array>
#include <functional>

#include <wx/frame.h>

#include "settings/SmoothingSettings.h"
#include "tracking/FrameHandOff.h"

class wxCheckBox;
class wxSpinCtrl;
class wxSpinCtrlDouble;

namespace orvex {

class Mode;
class SmoothingPlot;

// The "Steady..." window: the current mode's smoothing settings and a live
// plot of the first object's values, measured and smoothed. Edits go to the
// mode at once (and mark its preset modified); the window follows a mode
// switch or a preset load by itself, comparing what it shows with the mode's
// settings whenever a frame arrives.
class SmoothingWindow : public wxFrame {
public:
    // onEdited runs after each edit, for the window to show the mode as edited.
    SmoothingWindow(wxWindow* parent, std::function<Mode&()> currentMode,
                    std::function<void()> onEdited);

    // GUI thread, for each frame the worker handed over.
    void AddSample(const SmoothingSample& sample);

    // Shows the window with the current mode's settings.
    void ShowWindow();

private:
    // Puts the current mode's settings into the controls when they differ
    // from what is shown.
    void FollowMode();
    void ShowSettings(const SmoothingSettings& settings);
    void OnEdit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    std::function<Mode&()> currentMode;
    std::function<void()> onEdited;
    const Mode* shownMode = nullptr;
    SmoothingSettings shown;

    wxCheckBox* smoothingCheck = nullptr;
    std::array<wxSpinCtrlDouble*, 3> minCutoffSpins{};
    std::array<wxSpinCtrlDouble*, 3> betaSpins{};
    wxSpinCtrl* hysteresisSpin = nullptr;
    wxSpinCtrl* marginSpin = nullptr;
    SmoothingPlot* plot = nullptr;
};

}  // namespace orvex
