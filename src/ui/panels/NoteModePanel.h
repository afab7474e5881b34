#pragma once

#include <array>
#include <vector>

#include <wx/button.h>
#include <wx/panel.h>

#include "modes/NoteMode.h"
#include "ui/panels/NoteQuadrantPanel.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

// The note mode's settings page: one page per quadrant on one spot and a
// 2x2 block of buttons, numbered clockwise from the top left like the
// picture's quadrants, that chooses the visible page.
class NoteModePanel : public wxPanel {
public:
    static constexpr int maxQuadrants = NoteMode::quadrantCount;

    NoteModePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, NoteMode& mode,
                  StaticTextMarker* marker);

    // Shows the mode's values without raising edit events.
    void ShowMode();
    NoteQuadrantPanel& GetQuadrantPanel(int quadrant);
    // Shows the quadrant's page with the step's switch focused.
    void SelectStep(int quadrant, int step);

private:
    void OnQuadrantButton(wxCommandEvent& event);
    // Shows the page of the button with this id alone and turns its button
    // white; an id without a button chooses the first page.
    void ChoosePage(int buttonId);

    std::array<wxButton*, maxQuadrants> buttons{};
    std::vector<NoteQuadrantPanel*> quadrantPanels;
};

}  // namespace orvex
