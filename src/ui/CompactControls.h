#pragma once

#include <wx/window.h>

class wxSlider;

namespace orvex {

// The window's small buttons have fixed sizes that leave no room for the
// padding some toolkit themes put around a label or a bitmap, which would
// then be cut off. This takes that padding away from one control; it does
// nothing where the toolkit has no such padding or cannot be asked.
void RemoveThemePadding(wxWindow* control);

// The same for a control the toolkit builds out of several widgets, such as a
// combo box with its text field and arrow button: each of them loses its
// padding, so a narrow control still has room for its text.
void RemoveThemePaddingThroughout(wxWindow* control);

// Some toolkits draw nothing of a slider lower than they need: this grows a
// slider to that height, keeping its width.
void GrowToSliderHeight(wxSlider* slider);

}  // namespace orvex
