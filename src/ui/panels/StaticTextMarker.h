#pragma once

#include <wx/stattext.h>

#include "modes/Mode.h"

namespace orvex {

// The window's "*" label of unsaved edits: it shows whether the mode it is
// given counts as edited. The label is owned by the window.
class StaticTextMarker {
public:
    explicit StaticTextMarker(wxStaticText* label) : label(label) {}

    void Observe(const Mode& mode) { label->Show(mode.Modified()); }

private:
    wxStaticText* label;
};

}  // namespace orvex
