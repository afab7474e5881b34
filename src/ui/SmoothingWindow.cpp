/*
 * A tool window that edits the current mode's SmoothingSettings and plots incoming samples. Its
 * controls are placed by fixed coordinates in rows of rowHeight. FollowMode compares the mode
 * given by currentMode and its settings with the last ones shown. It refills the controls only on
 * a change, and clears the plot only when the mode object itself changed. Every edit reads all
 * controls into a copy of the shown settings, hands it to the mode, shows what the mode then holds
 * and calls onEdited. A user's close only hides the window, and samples arriving while it is
 * hidden are dropped.
 */
#include "ui/SmoothingWindow.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "modes/IncrementalMode.h"
#include "modes/Mode.h"
#include "modes/NoteMode.h"
#include "ui/SmoothingPlot.h"

namespace orvex {

namespace {

constexpr int windowWidth = 560;
constexpr int rowHeight = 30;
// 6 * 30 + 44 = 224, below the margin row at y = 160 and the plot caption at 224 - 22 = 202.
constexpr int plotTop = 6 * rowHeight + 44;
constexpr int plotHeight = 240;

const char* const tuningHelp =
    "Smoothing filters X, Y and Z with a 1-euro filter: little lag when the hand moves fast, "
    "no jitter when it is still. To tune an axis, hold the hand still and lower Min cutoff "
    "until the dark line stops wandering; then move the hand fast and raise Beta until the "
    "dark line keeps up with the light one. Hysteresis keeps a Note Range note until the value "
    "has moved that many steps; the margin keeps a hand on a quadrant border in the quadrant "
    "it came from. The settings belong to the mode and are saved in its presets.";

// The spin starts at low until ShowSettings puts the mode's value in; digits is the count of
// decimals shown.
wxSpinCtrlDouble* DoubleSpin(wxWindow* parent, int x, int y, double low, double high, double step,
                             int digits) {
    auto* spin = new wxSpinCtrlDouble(parent, wxID_ANY, "", wxPoint(x, y), wxSize(150, -1),
                                      wxSP_ARROW_KEYS, low, high, low, step);
    spin->SetDigits(static_cast<unsigned>(digits));
    return spin;
}

}  // namespace

SmoothingWindow::SmoothingWindow(wxWindow* parent, std::function<Mode&()> currentMode,
                                 std::function<void()> onEdited)
    : wxFrame(parent, wxID_ANY, "Steady", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
      currentMode(std::move(currentMode)),
      onEdited(std::move(onEdited)) {
    auto* panel = new wxPanel(this);
    smoothingCheck = new wxCheckBox(panel, wxID_ANY, "Smoothing", wxPoint(10, 10));
    static const char* const axisNames[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        // Axis rows fall at y = 40, 70 and 100, under the check box; labels sit 6 pixels lower to
        // line up with the spins' text.
        const int y = 10 + (axis + 1) * rowHeight;
        new wxStaticText(panel, wxID_ANY, axisNames[axis], wxPoint(14, y + 6));
        new wxStaticText(panel, wxID_ANY, "Min cutoff (Hz)", wxPoint(40, y + 6));
        minCutoffSpins[axis] = DoubleSpin(panel, 150, y, SmoothingSettings::lowestMinCutoff,
                                          SmoothingSettings::highestMinCutoff, 0.05, 2);
        new wxStaticText(panel, wxID_ANY, "Beta", wxPoint(320, y + 6));
        betaSpins[axis] = DoubleSpin(panel, 360, y, 0.0, SmoothingSettings::highestBeta, 0.005, 3);
    }
    // 10 + 4 * 30 = 130, the row after the three axes; the margin row follows at 160.
    const int hysteresisY = 10 + 4 * rowHeight;
    new wxStaticText(panel, wxID_ANY, "Note Range hysteresis (steps)",
                     wxPoint(10, hysteresisY + 6));
    hysteresisSpin = new wxSpinCtrl(panel, wxID_ANY, "", wxPoint(220, hysteresisY), wxSize(130, -1),
                                    wxSP_ARROW_KEYS, 0, SmoothingSettings::highestHysteresis, 0);
    const int marginY = hysteresisY + rowHeight;
    new wxStaticText(panel, wxID_ANY, "Quadrant margin (pixels)", wxPoint(10, marginY + 6));
    marginSpin = new wxSpinCtrl(panel, wxID_ANY, "", wxPoint(220, marginY), wxSize(130, -1),
                                wxSP_ARROW_KEYS, 0, SmoothingSettings::highestMargin, 0);
    new wxStaticText(panel, wxID_ANY, "Last 5 seconds: light measured, dark smoothed",
                     wxPoint(10, plotTop - 22));
    plot = new SmoothingPlot(panel, wxPoint(10, plotTop), wxSize(windowWidth - 20, plotHeight));
    auto* help =
        new wxStaticText(panel, wxID_ANY, tuningHelp, wxPoint(10, plotTop + plotHeight + 10),
                         wxSize(windowWidth - 20, -1));
    // Wrapping first makes the label's height final before it is used to size the window.
    help->Wrap(windowWidth - 20);
    // Client height is 224 + 240 + 20 plus the wrapped help text's height.
    SetClientSize(windowWidth, plotTop + plotHeight + 20 + help->GetSize().y);

    // Every control goes to OnEdit, which rereads them all, so it does not matter which one fired.
    smoothingCheck->Bind(wxEVT_CHECKBOX, &SmoothingWindow::OnEdit, this);
    for (int axis = 0; axis < 3; ++axis) {
        minCutoffSpins[axis]->Bind(wxEVT_SPINCTRLDOUBLE, &SmoothingWindow::OnEdit, this);
        betaSpins[axis]->Bind(wxEVT_SPINCTRLDOUBLE, &SmoothingWindow::OnEdit, this);
    }
    hysteresisSpin->Bind(wxEVT_SPINCTRL, &SmoothingWindow::OnEdit, this);
    marginSpin->Bind(wxEVT_SPINCTRL, &SmoothingWindow::OnEdit, this);
    Bind(wxEVT_CLOSE_WINDOW, &SmoothingWindow::OnClose, this);
    // shownMode is still null here, so this first call always fills the controls, sets which spins
    // are enabled and sets the title.
    FollowMode();
}

void SmoothingWindow::ShowWindow() {
    // Refreshing before Show keeps a stale mode's values from appearing.
    FollowMode();
    Show();
    Raise();
}

void SmoothingWindow::AddSample(const SmoothingSample& sample) {
    // Samples that arrive while the window is hidden are lost; the plot shows a gap for that time.
    if (!IsShown()) return;
    // Checking on each sample is how a mode switch or preset load made elsewhere reaches the
    // window.
    FollowMode();
    plot->Add(sample);
}

void SmoothingWindow::FollowMode() {
    const Mode& mode = currentMode();
    const SmoothingSettings settings = mode.Smoothing();
    // The mode is compared by address and its settings by value; an unchanged pair leaves the
    // controls alone.
    if (&mode == shownMode && settings == shown) return;
    if (&mode != shownMode) {
        plot->Clear();
        // Hysteresis is for the incremental mode's "Note Range" rows, the
        // margin for the note mode's quadrants.
        hysteresisSpin->Enable(dynamic_cast<const IncrementalMode*>(&mode) != nullptr);
        marginSpin->Enable(dynamic_cast<const NoteMode*>(&mode) != nullptr);
        SetTitle("Steady: " + wxString::FromUTF8(mode.GetName()) + " mode");
    }
    shownMode = &mode;
    ShowSettings(settings);
}

void SmoothingWindow::ShowSettings(const SmoothingSettings& settings) {
    // shown is what OnEdit starts from, so it is updated together with the controls.
    shown = settings;
    // Setting a value programmatically raises no event.
    smoothingCheck->SetValue(settings.smoothing);
    for (int axis = 0; axis < 3; ++axis) {
        minCutoffSpins[axis]->SetValue(settings.axes[axis].minCutoff);
        betaSpins[axis]->SetValue(settings.axes[axis].beta);
    }
    hysteresisSpin->SetValue(settings.noteHysteresis);
    marginSpin->SetValue(settings.quadrantMargin);
}

void SmoothingWindow::OnEdit(wxCommandEvent&) {
    // Starting from shown carries over any field that no control edits.
    SmoothingSettings edited = shown;
    edited.smoothing = smoothingCheck->GetValue();
    for (int axis = 0; axis < 3; ++axis) {
        edited.axes[axis].minCutoff = minCutoffSpins[axis]->GetValue();
        edited.axes[axis].beta = betaSpins[axis]->GetValue();
    }
    edited.noteHysteresis = hysteresisSpin->GetValue();
    edited.quadrantMargin = marginSpin->GetValue();
    Mode& mode = currentMode();
    mode.SetSmoothing(edited);
    // Recording the mode here keeps the next FollowMode from clearing the plot as though the mode
    // had switched.
    shownMode = &mode;
    // Showing the mode's own settings afterwards makes the controls and shown match what the mode
    // holds, not just what was typed.
    ShowSettings(mode.Smoothing());
    onEdited();
}

void SmoothingWindow::OnClose(wxCloseEvent& event) {
    // Closed by the user it only hides, keeping its place; the main window
    // destroys it with itself.
    if (event.CanVeto()) {
        // Only a close that may be refused is turned into a hide.
        event.Veto();
        Hide();
        return;
    }
    // A close that cannot be vetoed destroys the window.
    Destroy();
}

}  // namespace orvex
