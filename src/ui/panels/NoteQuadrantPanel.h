#pragma once

#include <vector>

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "modes/NoteMode.h"
#include "ui/panels/NoteSelectPanel.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

// The steps of one quadrant's note sequence: per step a switch and the
// channel and note lists.
class NoteQuadrantPanel : public wxPanel {
public:
    static constexpr int stepSwitchBase = 100;

    // quadrantNumber is 1-based, as shown in the title.
    NoteQuadrantPanel(wxWindow* parent, wxWindowID id, int quadrantNumber, NoteMode& mode,
                      StaticTextMarker* marker);
    ~NoteQuadrantPanel() override;

    // Shows the mode's steps without raising edit events.
    void ShowMode();

    NoteSelectPanel& GetStepSelector(int step) const;
    // Gives the step's switch the keyboard focus.
    void FocusStep(int step);

private:
    void OnEntryEnable(wxCommandEvent& event);

    std::vector<wxCheckBox*> stepSwitches;
    std::vector<NoteSelectPanel*> stepSelectors;
    int quadrantNumber;
    int stepCount = NoteMode::stepCount;
    NoteMode& mode;
    StaticTextMarker* marker;
};

}  // namespace orvex
