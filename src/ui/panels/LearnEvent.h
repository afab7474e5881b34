#pragma once

#include <wx/event.h>

namespace orvex {

// Raised by an incremental axis page when the performer asks for a row's
// MIDI learn to start or end (its context menu); it travels up to the main
// window, which runs the learn. GetInt() is the row, GetExtraLong() the axis.
wxDECLARE_EVENT(EVT_LEARN_ROW, wxCommandEvent);

}  // namespace orvex
