#pragma once

#include <array>

#include <wx/button.h>

#include "modes/PanelViews.h"
#include "ui/panels/IncrementalAxisPanel.h"
#include "ui/panels/ModeViewShim.h"

namespace orvex {

// The incremental mode's settings page: three axis pages on one spot and the
// X, Y and Z buttons that choose the visible one (its button turns white).
class IncrementalModePanel : public ModeViewPanel<IncrementalPanelView> {
public:
    IncrementalModePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos);

    // entries: the mode's X, Y and Z lists.
    void CreateControls(EntryList* entries[3], ModifiedMarker* marker);

    bool UpdateControls(const bool axisEnabled[3], const EntryList* entries[3]) override;
    IncrementalAxisPanel& GetAxisPanel(int axis) override;
    // Shows the axis's page with the row's controller list focused.
    void SelectRow(int axis, int row);

private:
    void OnAxisButton(wxCommandEvent& event);

    std::array<wxButton*, 3> buttons{};
    std::array<IncrementalAxisPanel*, 3> axisPanels{};
};

}  // namespace orvex
