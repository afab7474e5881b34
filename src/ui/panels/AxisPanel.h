#pragma once

#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/SharedValue.h"
#include "modes/PanelViews.h"
#include "settings/Ranges.h"

namespace orvex {

// The output range of one axis, typed into two three-character fields and
// stored into the window's live ranges at every keystroke, with a gauge and a
// label showing the axis's current value.
class AxisPanel : public wxPanel, public AxisRangeTarget {
public:
    static constexpr int minimumFieldId = 0;
    static constexpr int maximumFieldId = 1;

    // axis: 0 X, 1 Y, 2 Z; the panel edits ranges[2 * axis] and [2 * axis + 1].
    AxisPanel(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
              SharedValue<Ranges>* ranges, int axis, bool showHeadings);

    // Greys both fields; the gauge and the value keep updating.
    void SetLocked(bool locked);
    // Writes the number into the field, which stores it like typing would.
    void SetMinimum(int value) override;
    void SetMaximum(int value) override;
    void SetRange(int minimum, int maximum);
    // GUI thread only.
    void ShowValue(int value);

private:
    void OnMinimumText(wxCommandEvent& event);
    void OnMaximumText(wxCommandEvent& event);
    void ApplyText(wxTextCtrl* field, int targetIndex);
    void SetFieldNumber(wxTextCtrl* field, int value);

    wxStaticText* valueLabel = nullptr;
    wxTextCtrl* minimumField = nullptr;
    wxSlider* gauge = nullptr;
    wxTextCtrl* maximumField = nullptr;
    bool building = true;
    bool showHeadings;
    SharedValue<Ranges>* ranges;
    int minimumIndex;
    int maximumIndex;
};

}  // namespace orvex
