#pragma once

#include <array>

#include <wx/button.h>
#include <wx/panel.h>

#include "modes/PanelViews.h"
#include "ui/panels/IncrementalAxisPanel.h"
#include "ui/panels/ModeViewShim.h"

namespace orvex {

// The incremental mode's settings page: three axis pages on one spot and the
// X, Y and Z buttons that choose the visible one (its button turns white).
class IncrementalModePanel : public wxPanel, public ModeViewShim<IncrementalPanelView> {
public:
    IncrementalModePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos);

    // entries: the mode's X, Y and Z lists.
    void CreateControls(EntryList* entries[3], ModifiedMarker* marker);

    bool UpdateControls(const bool axisEnabled[3], const EntryList* entries[3]) override;
    IncrementalAxisPanel& GetAxisPanel(int axis) override;

    using wxPanel::Move;
    using wxPanel::Show;

private:
    void ShowPage(bool show) override { wxPanel::Show(show); }
    void MovePage(int x, int y) override { wxPanel::Move(x, y); }

    void OnAxisButton(wxCommandEvent& event);

    std::array<wxButton*, 3> buttons{};
    std::array<IncrementalAxisPanel*, 3> axisPanels{};
};

}  // namespace orvex
