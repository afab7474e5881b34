/*
 * Drives the status bar, the MIDI activity light, the tooltips, the whole-picture hint, the MIDI
 * map window and the learn toggle from the tracking state. CreateStatusDisplay binds the handlers
 * and starts a 40 ms timer. On every tick, OnStatusTimer updates the light and the mode pages.
 * Only when statusRates reports that it is due does it rebuild the status line, the learning text
 * and the MIDI map rows. SetToolTips needs every control it names to exist first.
 */
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/slider.h>
#include <wx/timer.h>

#include "midi/MidiOutput.h"
#include "modes/IncrementalMode.h"
#include "modes/MidiMap.h"
#include "outputs/CsvLog.h"
#include "tracking/StatusLine.h"
#include "tracking/TrackingState.h"
#include "ui/MainFrame.h"
#include "ui/MidiMapWindow.h"
#include "ui/panels/IncrementalAxisPanel.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/LearnEvent.h"
#include "ui/panels/ModePages.h"
#include "ui/panels/NoteModePanel.h"

// What the window says about what it does: the status bar, the MIDI activity
// light, tooltips, the hint when the whole picture is one object, and MIDI
// learn. Everything is read from the worker's counters on this thread's
// timer; the worker never touches a window.

namespace orvex {

namespace {

// Often enough for a light that stays lit about 100 ms after a message.
constexpr int statusTimerMilliseconds = 40;
// The light's two backgrounds, switched by OnStatusTimer.
const wxColour lightOn(40, 220, 60);
const wxColour lightOff(70, 70, 70);
// Indexed by LearnRow::axis, 0 to 2, to name the axis being learned in the status line.
const char* const axisNames[3] = {"X Axis", "Y Axis", "Z Axis"};

// Returns the first incremental mode among the state's modes, or nullptr when there is none,
// whether or not it is the current mode.
IncrementalMode* Incremental(TrackingState& state) {
    for (const auto& mode : state.modes) {
        if (auto* incremental = dynamic_cast<IncrementalMode*>(mode.get())) return incremental;
    }
    return nullptr;
}

}  // namespace

void ZirozeZOREVoreraroriFrame::CreateMidiActivityLight() {
    // Left of the Output MIDI box, on its row (LayoutControlStrip moves it).
    midiActivityLight = new wxWindow(this, IdMidiActivityLight, wxPoint(214, 325), wxSize(10, 10),
                                     wxBORDER_SIMPLE, "midiActivityLight");
    midiActivityLight->SetBackgroundColour(lightOff);
    midiActivityLight->SetToolTip("Lights when a MIDI message goes out");
}

// Must come after the controls and the CSV log are set up, since SetToolTips reads them.
void ZirozeZOREVoreraroriFrame::CreateStatusDisplay() {
    statusRates = std::make_unique<StatusRates>();
    statusTimer = std::make_unique<wxTimer>(this);
    Bind(wxEVT_TIMER, &ZirozeZOREVoreraroriFrame::OnStatusTimer, this, statusTimer->GetId());
    Bind(EVT_LEARN_ROW, &ZirozeZOREVoreraroriFrame::OnLearnRow, this);
    SetToolTips();
    statusTimer->Start(statusTimerMilliseconds);
}

void ZirozeZOREVoreraroriFrame::SetToolTips() {
    settingsToggleButton->SetToolTip("Show or hide the settings (mode, presets, axis ranges)");
    recordButton->SetToolTip("Record the picture to a video file");
    stopButton->SetToolTip("Stop recording");
    filterColourButton->SetToolTip("The colour Filter Image keeps: click to choose it");
    thresholdSlider->SetToolTip("Brightness that separates objects from the background (0 to 255)");
    invertCheck->SetToolTip(
        "On: objects brighter than their background are tracked; off: darker ones");
    zIsAllBlackCheck->SetToolTip(
        "Z is the dark share of the whole picture instead of the object's size");
    // Without a CSV log, the Output CSV box gets no tooltip here.
    if (state->csvLog) {
        outputCsvCheck->SetToolTip("Write X, Y and Z of every frame to " +
                                   wxString::FromUTF8(state->csvLog->Path()));
    }
}

// A video file's name wins; otherwise it returns the selected camera's name. It returns empty
// while there is no picture size, or when the selection is out of range, such as -1.
std::string ZirozeZOREVoreraroriFrame::SourceName() const {
    if (!videoName.empty()) return videoName.utf8_string();
    // Only an open camera has a picture size.
    if (state->imageWidth <= 0 || selectedCamera < 0 ||
        selectedCamera >= static_cast<int>(cameraNames.size())) {
        return {};
    }
    return cameraNames[static_cast<std::size_t>(selectedCamera)];
}

void ZirozeZOREVoreraroriFrame::OnStatusTimer(wxTimerEvent&) {
    if (IsBeingDeleted() || state == nullptr) return;
    const auto now = StatusRates::Clock::now();
    // Dereferenced without a check, so the MIDI output and its port must exist for the timer's
    // whole life.
    MidiPort& port = *state->midiOutput->Port();

    const bool lit = MidiActive(port.Traffic(), now);
    // Only a change repaints the light, so ticks cost nothing while it stays lit or dark.
    if (lit != midiActivityLit) {
        midiActivityLit = lit;
        midiActivityLight->SetBackgroundColour(lit ? lightOn : lightOff);
        midiActivityLight->Refresh();
    }
    // Edits made outside the pages (the steady settings) show here.
    modePages->Refresh(CurrentMode());

    // The light and the pages follow every tick; everything below follows only at the pace of
    // statusRates.
    if (!statusRates->Due(now)) return;
    FollowMidiOutputs();
    StatusLine line = ReadStatusLine(*state, *statusRates, now);
    line.source = SourceName();
    IncrementalMode* incremental = Incremental(*state);
    const IncrementalMode::LearnRow learning =
        incremental ? incremental->Learning(now) : IncrementalMode::LearnRow{};
    // An axis of -1 means no row is being learned. For example, axis 1 and row 2 read "Y Axis row
    // 3 alone sends", counting rows from one.
    if (learning.axis >= 0) {
        line.learning = std::string(axisNames[learning.axis]) + " row " +
                        std::to_string(learning.row + 1) + " alone sends";
    }
    if (IncrementalModePanel* page = modePages->IncrementalPage()) {
        for (int axis = 0; axis < 3; ++axis) {
            // The learned axis shows its row and the others get -1, which clears any row they
            // showed before.
            page->GetAxisPanel(axis).ShowLearning(learning.axis == axis ? learning.row : -1);
        }
    }
    const wxString text = wxString::FromUTF8(FormatStatusLine(line));
    // The text is set only when it differs, so an unchanged status bar is not redrawn.
    if (text != statusShown) {
        statusShown = text;
        SetStatusText(text);
    }
    // The map's rows are rebuilt only while its window is shown.
    if (midiMapWindow != nullptr && midiMapWindow->IsShown()) {
        midiMapWindow->ShowRows(MidiMapRows(CurrentMode(), port.Sent()));
    }
}

// Clicking the row already being learned ends learning, and any other row starts it. Events are
// ignored unless the incremental mode is the current mode. The axis comes in the extra long and
// the row in the int.
void ZirozeZOREVoreraroriFrame::OnLearnRow(wxCommandEvent& event) {
    IncrementalMode* incremental = Incremental(*state);
    if (incremental == nullptr || &CurrentMode() != incremental) return;
    const int axis = static_cast<int>(event.GetExtraLong());
    const int row = event.GetInt();
    if (incremental->Learning() == IncrementalMode::LearnRow{axis, row}) {
        incremental->EndLearn();
    } else {
        incremental->StartLearn(axis, row);
    }
}

// A solid text background keeps the hint readable over the picture, and transparent mode is
// restored afterwards for later drawing.
void ZirozeZOREVoreraroriFrame::DrawWholePictureHint(wxDC& dc) {
    const wxRect area(10, 10, PictureAreaWidth(), PictureAreaHeight());
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetTextBackground(GetBackgroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.DrawLabel(
        "The whole picture is one object.\n\n"
        "The object should be brighter than its background,\n"
        "or switch Invert Image off for a dark object.",
        area, wxALIGN_CENTRE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

// The window is created on first use and kept. Each call refreshes its rows before showing and
// raising it.
void ZirozeZOREVoreraroriFrame::OnMidiMap(wxCommandEvent&) {
    if (midiMapWindow == nullptr) {
        midiMapWindow =
            new MidiMapWindow(this, [this](int group, int row) { SelectModeRow(group, row); });
        midiMapWindow->SetId(IdMidiMapWindow);
    }
    midiMapWindow->ShowRows(MidiMapRows(CurrentMode(), state->midiOutput->Port()->Sent()));
    midiMapWindow->Show();
    midiMapWindow->Raise();
}

void ZirozeZOREVoreraroriFrame::SelectModeRow(int group, int row) {
    // The settings are shown first, so that the selected row is visible.
    if (!state->showSettings) {
        wxCommandEvent toggle(wxEVT_BUTTON, IdSettingsToggle);
        OnToggleSettings(toggle);
    }
    if (dynamic_cast<IncrementalMode*>(&CurrentMode()) != nullptr) {
        if (IncrementalModePanel* page = modePages->IncrementalPage()) {
            page->SelectRow(group, row);
        }
    } else if (NoteModePanel* page = modePages->NotePage()) {
        page->SelectStep(group, row);
    }
}

}  // namespace orvex
