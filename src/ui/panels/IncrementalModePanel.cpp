/*
 * Stacks three axis pages on one spot and shows one at a time. The X, Y and Z buttons choose the
 * page, and the chosen button is painted white. The buttons' ids are 0 to 2, matching the axis, so
 * a button's id is also its page. ShowMode and SelectRow pass through to the pages.
 */
#include "ui/panels/IncrementalModePanel.h"

#include <wx/stattext.h>

#include "ui/CompactControls.h"

namespace orvex {

IncrementalModePanel::IncrementalModePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           IncrementalMode& mode, StaticTextMarker* marker)
    : wxPanel(parent, id, pos, wxSize(370, 150), wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    static const char* const buttonLabels[3] = {"&X", "&Y", "&Z"};
    static const char* const axisNames[3] = {"X Axis", "Y Axis", "Z Axis"};

    new wxStaticText(this, wxID_ANY, "Axis", wxPoint(0, 0), wxSize(60, 15), wxALIGN_CENTRE);
    for (int axis = 0; axis < 3; ++axis) {
        buttons[axis] =
            new wxButton(this, axis, buttonLabels[axis], wxPoint(20 * axis, 20), wxSize(20, 20));
        RemoveThemePadding(buttons[axis]);
    }
    // Page 0 is the one shown at first, so its button starts white.
    buttons[0]->SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_BUTTON, &IncrementalModePanel::OnAxisButton, this, 0, 2);

    for (int axis = 0; axis < 3; ++axis) {
        // Page ids start at 10, apart from the button ids 0 to 2.
        axisPanels[axis] =
            new IncrementalAxisPanel(this, 10 + axis, axisNames[axis], mode, axis, marker);
        axisPanels[axis]->Move(100, 0);
        axisPanels[axis]->Show(axis == 0);
    }
}

void IncrementalModePanel::ShowMode() {
    for (IncrementalAxisPanel* page : axisPanels) page->ShowMode();
}

IncrementalAxisPanel& IncrementalModePanel::GetAxisPanel(int axis) {
    // at() throws std::out_of_range for an axis outside 0 to 2.
    return *axisPanels.at(static_cast<std::size_t>(axis));
}

void IncrementalModePanel::SelectRow(int axis, int row) {
    if (axis < 0 || axis >= 3) return;
    // The page is shown before focusing, so the focus lands on a visible list.
    ChoosePage(axis);
    axisPanels[static_cast<std::size_t>(axis)]->FocusRow(row);
}

void IncrementalModePanel::OnAxisButton(wxCommandEvent& event) { ChoosePage(event.GetId()); }

void IncrementalModePanel::ChoosePage(int buttonId) {
    // An id outside 1 to 2 chooses page 0; id 5 shows the X page.
    const int chosen = buttonId > 0 && buttonId < 3 ? buttonId : 0;
    for (int axis = 0; axis < 3; ++axis) {
        axisPanels[axis]->Show(axis == chosen);
        // The other buttons go back to the panel's own background.
        buttons[axis]->SetBackgroundColour(axis == chosen ? *wxWHITE : GetBackgroundColour());
    }
}

}  // namespace orvex
