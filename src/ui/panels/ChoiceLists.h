#pragma once

#include <wx/arrstr.h>

namespace orvex {

// "1" to "16": list index i is MIDI channel i.
wxArrayString ChannelChoices();

// "Note Range", then "000 - " to "127 - " (1 and 7 carry their names): list
// index k is controller k - 1, index 0 plays the axis as a note.
wxArrayString ControlChoices();

// "0 - C" to "127 - G": list index n is note n.
wxArrayString NoteChoices();

// The list index to show for a stored value; a hand-edited preset can hold a
// value outside the list, which is shown as the nearest entry.
int ClampedIndex(int index, unsigned count);

}  // namespace orvex
