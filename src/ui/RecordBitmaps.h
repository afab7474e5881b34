#pragma once

#include <wx/bitmap.h>

namespace orvex {

// 20 x 20 button faces with masks, so only the symbol is drawn.
wxBitmap MakeRecordBitmap();  // red disc
wxBitmap MakeStopBitmap();    // black square

}  // namespace orvex
