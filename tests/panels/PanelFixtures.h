#pragma once

#include <memory>
#include <vector>

#include <wx/stattext.h>

#include "support/ScratchDirectory.h"
#include "support/WxTestApp.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex::test {

// The window's "*" label, hidden, on the test frame.
class MarkerLabel {
public:
    MarkerLabel() : label(new wxStaticText(TestFrame(), wxID_ANY, "*")), marker(label) {
        label->Hide();
    }
    ~MarkerLabel() { label->Destroy(); }

    wxStaticText* label;
    StaticTextMarker marker;
};

// The first direct child of parent of type T.
template <typename T>
T* FirstChildOf(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// The labels of parent's direct static-text children, in creation order.
inline std::vector<wxString> StaticTextsOf(wxWindow* parent) {
    std::vector<wxString> texts;
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel());
    }
    return texts;
}

}  // namespace orvex::test
