#pragma once

#include <vector>

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "modes/PanelViews.h"
#include "ui/panels/NoteSelectPanel.h"

namespace orvex {

// The steps of one quadrant's note sequence: per step a switch and the
// channel and note lists.
class NoteQuadrantPanel : public wxPanel, public NoteQuadrantView {
public:
    static constexpr int stepSwitchBase = 100;

    // quadrantNumber is 1-based, as shown in the title.
    NoteQuadrantPanel(wxWindow* parent, wxWindowID id, int quadrantNumber, EntryList* entries,
                      ModifiedMarker* marker);
    ~NoteQuadrantPanel() override;

    // Shows the entries without raising edit events.
    void UpdateControls(const EntryList* entries);

    bool IsEntryEnabled(int step) const override;
    int GetEntryChannel(int step) const override;
    int GetEntryNumber(int step) const override;

    NoteSelectPanel& GetStepSelector(int step) const;
    // Gives the step's switch the keyboard focus.
    void FocusStep(int step);

private:
    void OnEntryEnable(wxCommandEvent& event);

    std::vector<wxCheckBox*> stepSwitches;
    std::vector<NoteSelectPanel*> stepSelectors;
    int quadrantNumber;
    int stepCount;
    EntryList* entries;
    ModifiedMarker* marker;
};

}  // namespace orvex
