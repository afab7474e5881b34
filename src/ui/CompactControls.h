#pragma once

#include <wx/window.h>

namespace orvex {

// The window's small buttons have fixed sizes that leave no room for the
// padding some toolkit themes put around a label or a bitmap, which would
// then be cut off. This takes that padding away from one control; it does
// nothing where the toolkit has no such padding or cannot be asked.
void RemoveThemePadding(wxWindow* control);

}  // namespace orvex
