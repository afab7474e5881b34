/*
 * Builds the MIDI output menu with item ids IdFirstMidiOutput + index and keeps exactly one of its
 * check items checked by hand.
 */
#include "ui/MidiMenu.h"

#include <wx/menu.h>

#include "ui/MainFrameIds.h"

namespace orvex {

void FillMidiMenu(wxMenu* menu, const std::vector<std::string>& outputNames, int chosen) {
    if (outputNames.empty()) {
        menu->Append(wxID_ANY, "No MIDI outputs", "")->Enable(false);
        return;
    }
    for (std::size_t i = 0; i < outputNames.size(); ++i) {
        menu->AppendCheckItem(IdFirstMidiOutput + static_cast<int>(i),
                              wxString::FromUTF8(outputNames[i]), "");
    }
    CheckMidiOutput(menu, chosen);
}

void CheckMidiOutput(wxMenu* menu, int index) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
        // Every check item is set, so the previous choice is cleared; an index that has no item
        // leaves all of them unchecked.
        if (item->IsCheckable()) item->Check(item->GetId() == IdFirstMidiOutput + index);
    }
}

}  // namespace orvex
