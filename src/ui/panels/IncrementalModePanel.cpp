#include "ui/panels/IncrementalModePanel.h"

#include <wx/stattext.h>

#include "ui/CompactControls.h"

namespace orvex {

IncrementalModePanel::IncrementalModePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : ModeViewPanel(parent, id, pos, wxSize(370, 150), wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {}

void IncrementalModePanel::CreateControls(EntryList* entries[3], ModifiedMarker* marker) {
    static const char* const buttonLabels[3] = {"&X", "&Y", "&Z"};
    static const char* const axisNames[3] = {"X Axis", "Y Axis", "Z Axis"};

    new wxStaticText(this, wxID_ANY, "Axis", wxPoint(0, 0), wxSize(60, 15), wxALIGN_CENTRE);
    for (int axis = 0; axis < 3; ++axis) {
        buttons[axis] =
            new wxButton(this, axis, buttonLabels[axis], wxPoint(20 * axis, 20), wxSize(20, 20));
        RemoveThemePadding(buttons[axis]);
    }
    buttons[0]->SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_BUTTON, &IncrementalModePanel::OnAxisButton, this, 0, 2);

    for (int axis = 0; axis < 3; ++axis) {
        axisPanels[axis] =
            new IncrementalAxisPanel(this, 10 + axis, axisNames[axis], entries[axis], marker);
        axisPanels[axis]->Move(100, 0);
        axisPanels[axis]->SetAxisIndex(axis);
        axisPanels[axis]->Show(axis == 0);
    }
}

bool IncrementalModePanel::UpdateControls(const bool axisEnabled[3], const EntryList* entries[3]) {
    for (int axis = 0; axis < 3; ++axis) {
        axisPanels[axis]->UpdateControls(axisEnabled[axis], entries[axis]);
    }
    return true;
}

IncrementalAxisPanel& IncrementalModePanel::GetAxisPanel(int axis) {
    return *axisPanels.at(static_cast<std::size_t>(axis));
}

void IncrementalModePanel::SelectRow(int axis, int row) {
    if (axis < 0 || axis >= 3) return;
    ChoosePage(axisPanels, buttons, axis);
    axisPanels[static_cast<std::size_t>(axis)]->FocusRow(row);
}

void IncrementalModePanel::OnAxisButton(wxCommandEvent& event) {
    ChoosePage(axisPanels, buttons, event.GetId());
}

}  // namespace orvex
