#pragma once

#include <wx/combobox.h>
#include <wx/panel.h>

#include "modes/NoteMode.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

// Channel and note of one note-mode step; a choice goes straight into the
// mode.
class NoteSelectPanel : public wxPanel {
public:
    static constexpr int channelListId = 0;
    static constexpr int noteListId = 1;

    NoteSelectPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, NoteMode& mode,
                    int quadrant, int step, StaticTextMarker* marker);

    int GetChannel() const;
    // Selects without raising an event (so the marker stays as it is).
    void SetChannel(int index);
    int GetNote() const;
    void SetNote(int index);

private:
    void OnChannel(wxCommandEvent& event);
    void OnNote(wxCommandEvent& event);
    // The step as the mode has it, with one field changed, into the mode.
    template <typename Change>
    void EditStep(Change change);

    wxComboBox* channelList = nullptr;
    wxComboBox* noteList = nullptr;
    NoteMode& mode;
    int quadrant;
    int step;
    StaticTextMarker* marker;
};

}  // namespace orvex
