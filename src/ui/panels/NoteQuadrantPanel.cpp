#include "ui/panels/NoteQuadrantPanel.h"

#include <algorithm>

#include <wx/stattext.h>

namespace orvex {

NoteQuadrantPanel::NoteQuadrantPanel(wxWindow* parent, wxWindowID id, int quadrantNumber,
                                     EntryList* entries, ModifiedMarker* marker)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(250, 130), wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      quadrantNumber(quadrantNumber),
      stepCount(static_cast<int>(entries->size())),
      entries(entries),
      marker(marker) {
    new wxStaticText(this, wxID_ANY, wxString::Format("Quadrant %d", quadrantNumber), wxPoint(0, 0),
                     wxSize(70, 15), wxALIGN_LEFT);
    new wxStaticText(this, wxID_ANY, "Enable", wxPoint(0, 25), wxSize(50, 15), wxALIGN_CENTRE);
    new wxStaticText(this, wxID_ANY, "Channel", wxPoint(55, 25), wxSize(50, 15), wxALIGN_LEFT);
    new wxStaticText(this, wxID_ANY, "Note", wxPoint(105, 25), wxSize(50, 15), wxALIGN_LEFT);

    for (int step = 0; step < stepCount; ++step) {
        const int y = 45 + 20 * step;
        ControlEntry* entry = (*entries)[static_cast<std::size_t>(step)].get();
        auto* stepSwitch = new wxCheckBox(this, stepSwitchBase + step, wxEmptyString,
                                          wxPoint(17, y), wxSize(20, 20));
        stepSwitch->SetValue(entry->enabled);
        stepSwitches.push_back(stepSwitch);
        stepSelectors.push_back(new NoteSelectPanel(this, wxID_ANY, wxPoint(55, y), entry, marker));
    }
    if (stepCount > 0) {
        Bind(wxEVT_CHECKBOX, &NoteQuadrantPanel::OnEntryEnable, this, stepSwitchBase,
             stepSwitchBase + stepCount - 1);
    }
}

NoteQuadrantPanel::~NoteQuadrantPanel() = default;

void NoteQuadrantPanel::UpdateControls(const EntryList* newEntries) {
    const int count = std::min(stepCount, static_cast<int>(newEntries->size()));
    for (int step = 0; step < count; ++step) {
        const ControlEntry& entry = *(*newEntries)[static_cast<std::size_t>(step)];
        stepSwitches[static_cast<std::size_t>(step)]->SetValue(entry.enabled);
        stepSelectors[static_cast<std::size_t>(step)]->SetChannel(entry.channel);
        stepSelectors[static_cast<std::size_t>(step)]->SetNote(entry.number);
    }
}

bool NoteQuadrantPanel::IsEntryEnabled(int step) const {
    return stepSwitches.at(static_cast<std::size_t>(step))->GetValue();
}

int NoteQuadrantPanel::GetEntryChannel(int step) const {
    return GetStepSelector(step).GetChannel();
}

int NoteQuadrantPanel::GetEntryNumber(int step) const { return GetStepSelector(step).GetNote(); }

NoteSelectPanel& NoteQuadrantPanel::GetStepSelector(int step) const {
    return *stepSelectors.at(static_cast<std::size_t>(step));
}

void NoteQuadrantPanel::FocusStep(int step) {
    if (step >= 0 && step < static_cast<int>(stepSwitches.size())) {
        stepSwitches[static_cast<std::size_t>(step)]->SetFocus();
    }
}

void NoteQuadrantPanel::OnEntryEnable(wxCommandEvent& event) {
    marker->Show(true);
    const int step = event.GetId() - stepSwitchBase;
    if (step < 0 || step >= stepCount) return;
    (*entries)[static_cast<std::size_t>(step)]->enabled =
        stepSwitches[static_cast<std::size_t>(step)]->GetValue();
}

}  // namespace orvex
