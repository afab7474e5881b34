/*
 * Builds the note mode's settings page: a block of maxQuadrants small buttons and, to their right,
 * one page per quadrant the mode has, all on one spot. A button's window id is its quadrant index,
 * so the click handler passes the id straight to ChoosePage, which shows that page alone and
 * whitens its button. ShowMode and SelectStep hand on to the quadrant pages.
 */
#include "ui/panels/NoteModePanel.h"

#include <algorithm>

#include <wx/stattext.h>

#include "ui/CompactControls.h"

namespace orvex {

NoteModePanel::NoteModePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, NoteMode& mode,
                             StaticTextMarker* marker)
    : wxPanel(parent, id, pos, wxSize(370, 150), wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    static const char* const labels[maxQuadrants] = {"&1", "&2", "&3", "&4"};
    // Button positions run top left, top right, bottom right, bottom left.
    static const wxPoint positions[maxQuadrants] = {wxPoint(10, 20), wxPoint(30, 20),
                                                    wxPoint(30, 40), wxPoint(10, 40)};

    new wxStaticText(this, wxID_ANY, "Quadrants", wxPoint(0, 0), wxSize(60, 15), wxALIGN_CENTRE);
    for (int q = 0; q < maxQuadrants; ++q) {
        // Window id q equals the index into buttons, which the Bind range below and ChoosePage
        // rely on.
        buttons[q] = new wxButton(this, q, labels[q], positions[q], wxSize(20, 20));
        RemoveThemePadding(buttons[q]);
    }
    // The first page starts visible, so its button starts white.
    buttons[0]->SetBackgroundColour(*wxWHITE);
    // One binding covers ids 0 through maxQuadrants - 1; the quadrant pages take ids from 10 up.
    Bind(wxEVT_BUTTON, &NoteModePanel::OnQuadrantButton, this, 0, maxQuadrants - 1);

    // A mode with fewer regions gets fewer pages: RegionCount 2 gives pages 0 and 1 only.
    const int pages = std::min(mode.RegionCount(), static_cast<int>(maxQuadrants));
    for (int q = 0; q < pages; ++q) {
        // Window id 10 + q; the quadrant number passed on is 1-based, q + 1.
        auto* page = new NoteQuadrantPanel(this, 10 + q, q + 1, mode, marker);
        // Every page sits on the same spot right of the buttons, and only the first starts
        // visible.
        page->Move(100, 0);
        page->Show(q == 0);
        quadrantPanels.push_back(page);
    }
}

void NoteModePanel::ShowMode() {
    for (NoteQuadrantPanel* page : quadrantPanels) page->ShowMode();
}

NoteQuadrantPanel& NoteModePanel::GetQuadrantPanel(int quadrant) {
    // at() throws std::out_of_range for a quadrant without a page.
    return *quadrantPanels.at(static_cast<std::size_t>(quadrant));
}

void NoteModePanel::SelectStep(int quadrant, int step) {
    // A quadrant without a page is ignored, so the visible page stays as it is.
    if (quadrant < 0 || quadrant >= static_cast<int>(quadrantPanels.size())) return;
    // The quadrant index doubles as the button id.
    ChoosePage(quadrant);
    quadrantPanels[static_cast<std::size_t>(quadrant)]->FocusStep(step);
}

void NoteModePanel::OnQuadrantButton(wxCommandEvent& event) { ChoosePage(event.GetId()); }

void NoteModePanel::ChoosePage(int buttonId) {
    // Zero, a negative id or one past the buttons falls back to the first page: with four buttons,
    // id 2 picks page 2 and id 7 picks page 0.
    const std::size_t chosen = buttonId > 0 && static_cast<std::size_t>(buttonId) < buttons.size()
                                   ? static_cast<std::size_t>(buttonId)
                                   : 0;
    // Loops over pages, not buttons, so only the buttons that have a page are recoloured.
    for (std::size_t page = 0; page < quadrantPanels.size(); ++page) {
        quadrantPanels[page]->Show(page == chosen);
        buttons[page]->SetBackgroundColour(page == chosen ? *wxWHITE : GetBackgroundColour());
    }
}

}  // namespace orvex
