/*
 * Builds the fixed lists of channels, controllers and notes that the row controls show, and maps a
 * stored value onto a valid list index.
 */
#include "ui/panels/ChoiceLists.h"

#include <algorithm>

namespace orvex {

wxArrayString ChannelChoices() {
    wxArrayString choices;
    for (int channel = 1; channel <= 16; ++channel) choices.Add(wxString::Format("%d", channel));
    return choices;
}

wxArrayString ControlChoices() {
    wxArrayString choices;
    choices.Add("Note Range");
    for (int controller = 0; controller < 128; ++controller) {
        // Zero-padded, so controller 7 reads "007 - Volume".
        wxString text = wxString::Format("%03d - ", controller);
        if (controller == 1) text += "Modulation";
        if (controller == 7) text += "Volume";
        choices.Add(text);
    }
    return choices;
}

wxArrayString NoteChoices() {
    static const char* const pitchNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                               "F#", "G",  "G#", "A",  "A#", "B"};
    wxArrayString choices;
    for (int note = 0; note < 128; ++note) {
        // The pitch name repeats every 12 notes: 61 reads "61 - C#".
        choices.Add(wxString::Format("%d - %s", note, pitchNames[note % 12]));
    }
    return choices;
}

int ClampedIndex(int index, unsigned count) {
    if (count == 0) return wxNOT_FOUND;
    // Index 20 with 16 entries gives 15. An empty list gives wxNOT_FOUND.
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

}  // namespace orvex
