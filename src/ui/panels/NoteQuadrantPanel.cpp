/*
 * Builds one quadrant's page: per step a row with a checkbox for whether the step is on and a
 * NoteSelectPanel for its channel and note, all read from the mode at quadrant quadrantNumber - 1.
 * Checkbox ids run up from stepSwitchBase by step, so a single handler finds the step from the
 * event id. The handler writes the changed flag back into the mode and lets the marker look at it.
 * ShowMode rereads every step from the mode into the controls.
 */
#include "ui/panels/NoteQuadrantPanel.h"

#include <algorithm>

#include <wx/stattext.h>

namespace orvex {

NoteQuadrantPanel::NoteQuadrantPanel(wxWindow* parent, wxWindowID id, int quadrantNumber,
                                     NoteMode& mode, StaticTextMarker* marker)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(250, 130), wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      quadrantNumber(quadrantNumber),
      mode(mode),
      marker(marker) {
    new wxStaticText(this, wxID_ANY, wxString::Format("Quadrant %d", quadrantNumber), wxPoint(0, 0),
                     wxSize(70, 15), wxALIGN_LEFT);
    new wxStaticText(this, wxID_ANY, "Enable", wxPoint(0, 25), wxSize(50, 15), wxALIGN_CENTRE);
    new wxStaticText(this, wxID_ANY, "Channel", wxPoint(55, 25), wxSize(50, 15), wxALIGN_LEFT);
    new wxStaticText(this, wxID_ANY, "Note", wxPoint(105, 25), wxSize(50, 15), wxALIGN_LEFT);

    for (int step = 0; step < stepCount; ++step) {
        // Rows start at y 45 below the headers, 20 apart: step 2 sits at y 85.
        const int y = 45 + 20 * step;
        // Id stepSwitchBase + step, so step 2 gets 102.
        auto* stepSwitch = new wxCheckBox(this, stepSwitchBase + step, wxEmptyString,
                                          wxPoint(17, y), wxSize(20, 20));
        // SetValue raises no checkbox event, so filling in the value writes nothing back into the
        // mode.
        stepSwitch->SetValue(mode.Step(quadrantNumber - 1, step).enabled);
        stepSwitches.push_back(stepSwitch);
        stepSelectors.push_back(new NoteSelectPanel(this, wxID_ANY, wxPoint(55, y), mode,
                                                    quadrantNumber - 1, step, marker));
    }
    // With stepCount 0 the last id would fall below the first, so no binding is made.
    if (stepCount > 0) {
        Bind(wxEVT_CHECKBOX, &NoteQuadrantPanel::OnEntryEnable, this, stepSwitchBase,
             stepSwitchBase + stepCount - 1);
    }
}

NoteQuadrantPanel::~NoteQuadrantPanel() = default;

void NoteQuadrantPanel::ShowMode() {
    for (int step = 0; step < stepCount; ++step) {
        // The mode's quadrant index is 0-based, one below the shown number.
        const ControlEntry entry = mode.Step(quadrantNumber - 1, step);
        stepSwitches[static_cast<std::size_t>(step)]->SetValue(entry.enabled);
        stepSelectors[static_cast<std::size_t>(step)]->SetChannel(entry.channel);
        stepSelectors[static_cast<std::size_t>(step)]->SetNote(entry.number);
    }
}

NoteSelectPanel& NoteQuadrantPanel::GetStepSelector(int step) const {
    return *stepSelectors.at(static_cast<std::size_t>(step));
}

void NoteQuadrantPanel::FocusStep(int step) {
    // A step without a switch is ignored.
    if (step >= 0 && step < static_cast<int>(stepSwitches.size())) {
        stepSwitches[static_cast<std::size_t>(step)]->SetFocus();
    }
}

void NoteQuadrantPanel::OnEntryEnable(wxCommandEvent& event) {
    const int step = event.GetId() - stepSwitchBase;
    // Ids outside the switches' range are ignored.
    if (step < 0 || step >= stepCount) return;
    // The other fields as the mode has them: a value no list shows stays.
    ControlEntry entry = mode.Step(quadrantNumber - 1, step);
    entry.enabled = stepSwitches[static_cast<std::size_t>(step)]->GetValue();
    mode.SetStep(quadrantNumber - 1, step, entry);
    // The marker is optional; with null, the edit still reaches the mode.
    if (marker != nullptr) marker->Observe(mode);
}

}  // namespace orvex
