#pragma once

#include <wx/combobox.h>
#include <wx/panel.h>

#include "modes/PanelViews.h"

namespace orvex {

// Channel and note of one note-mode step; a choice goes straight into the
// step's entry.
class NoteSelectPanel : public wxPanel {
public:
    static constexpr int channelListId = 0;
    static constexpr int noteListId = 1;

    NoteSelectPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, ControlEntry* entry,
                    ModifiedMarker* marker);

    int GetChannel() const;
    // Selects without raising an event (so the marker stays as it is).
    void SetChannel(int index);
    int GetNote() const;
    void SetNote(int index);

private:
    void OnChannel(wxCommandEvent& event);
    void OnNote(wxCommandEvent& event);

    wxComboBox* channelList = nullptr;
    wxComboBox* noteList = nullptr;
    ControlEntry* entry;
    ModifiedMarker* marker;
};

}  // namespace orvex
