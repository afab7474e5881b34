#pragma once

#include <array>
#include <vector>

#include <wx/button.h>

#include "modes/PanelViews.h"
#include "ui/panels/ModeViewShim.h"
#include "ui/panels/NoteQuadrantPanel.h"

namespace orvex {

// The note mode's settings page: one page per quadrant on one spot and a
// 2x2 block of buttons, numbered clockwise from the top left like the
// picture's quadrants, that chooses the visible page.
class NoteModePanel : public ModeViewPanel<NotePanelView> {
public:
    static constexpr int maxQuadrants = 4;

    NoteModePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, int quadrantCount);

    // sequences: the mode's entry list of each quadrant.
    void CreateControls(const std::vector<EntryList*>& sequences, ModifiedMarker* marker);

    bool UpdateControls(const std::vector<const EntryList*>& sequences) override;
    NoteQuadrantPanel& GetQuadrantPanel(int quadrant) override;
    // Shows the quadrant's page with the step's switch focused.
    void SelectStep(int quadrant, int step);

private:
    void OnQuadrantButton(wxCommandEvent& event);

    std::array<wxButton*, maxQuadrants> buttons{};
    std::vector<NoteQuadrantPanel*> quadrantPanels;
    int quadrantCount;
};

}  // namespace orvex
