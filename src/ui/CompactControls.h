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

// Fits a check box into a row of the given height, which may be lower than
// the theme's: the space above and below goes, and the box's square shrinks
// as far as it must.
void FitCheckBoxToHeight(wxWindow* checkBox, int height);

// Fits a slider into the height it was made with (a 20-px row of the fixed
// layout). GTK themes pad a slider far above and below its track, which
// makes it taller than the row and would leave the track low and the knob
// over the next row; that padding goes, so the track sits in the middle of
// the row. Where a theme still needs more height, the slider grows to it
// (some toolkits draw nothing of a slider lower than they need).
void FitSliderToRow(wxSlider* slider);

}  // namespace orvex
