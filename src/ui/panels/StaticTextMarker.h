#pragma once

#include <wx/stattext.h>

#include "modes/PanelViews.h"

namespace orvex {

// The window's "*" label seen as the marker of unsaved edits. The label is
// owned by the window; this only shows, hides and asks it.
class StaticTextMarker : public ModifiedMarker {
public:
    explicit StaticTextMarker(wxStaticText* label) : label(label) {}

    void Show(bool show) override { label->Show(show); }
    bool IsShown() const override { return label->IsShown(); }

private:
    wxStaticText* label;
};

}  // namespace orvex
