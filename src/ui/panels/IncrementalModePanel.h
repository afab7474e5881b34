#pragma once

#include <array>

#include <wx/button.h>
#include <wx/panel.h>

#include "modes/IncrementalMode.h"
#include "ui/panels/IncrementalAxisPanel.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

// The incremental mode's settings page: three axis pages on one spot and the
// X, Y and Z buttons that choose the visible one (its button turns white).
class IncrementalModePanel : public wxPanel {
public:
    IncrementalModePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, IncrementalMode& mode,
                         StaticTextMarker* marker);

    // Shows the mode's values without raising edit events.
    void ShowMode();
    IncrementalAxisPanel& GetAxisPanel(int axis);
    // Shows the axis's page with the row's controller list focused.
    void SelectRow(int axis, int row);

private:
    void OnAxisButton(wxCommandEvent& event);
    // Shows the page of the button with this id alone and turns its button
    // white; an id without a button chooses the first page.
    void ChoosePage(int buttonId);

    std::array<wxButton*, 3> buttons{};
    std::array<IncrementalAxisPanel*, 3> axisPanels{};
};

}  // namespace orvex
