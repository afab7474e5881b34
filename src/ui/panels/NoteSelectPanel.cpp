/*
 * Builds two read-only drop-down lists for one step of one quadrant, one of channels and one of
 * notes, and starts them at the step's values from the mode. A list's selected index is the value
 * stored: a choice in either list reads the step from the mode, replaces that one field with the
 * index and stores the step back. Then the marker looks at the mode. SetChannel and SetNote only
 * move the selection.
 */
#include "ui/panels/NoteSelectPanel.h"

#include "ui/CompactControls.h"
#include "ui/panels/ChoiceLists.h"

namespace orvex {

NoteSelectPanel::NoteSelectPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 NoteMode& mode, int quadrant, int step, StaticTextMarker* marker)
    : wxPanel(parent, id, pos, wxSize(120, 21), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      mode(mode),
      quadrant(quadrant),
      step(step),
      marker(marker) {
    // Ids 0 and 1 tell the two lists apart in the Bind calls below.
    channelList = new wxComboBox(this, channelListId, "1", wxPoint(0, 0), wxSize(45, 20),
                                 ChannelChoices(), wxCB_READONLY);
    noteList = new wxComboBox(this, noteListId, "0", wxPoint(50, 0), wxSize(70, 20), NoteChoices(),
                              wxCB_READONLY);
    // The lists are too narrow for the theme's padding around their text.
    RemoveThemePaddingThroughout(channelList);
    RemoveThemePaddingThroughout(noteList);
    Bind(wxEVT_COMBOBOX, &NoteSelectPanel::OnChannel, this, channelListId);
    Bind(wxEVT_COMBOBOX, &NoteSelectPanel::OnNote, this, noteListId);
    // The selections then follow the mode, replacing the "1" and "0" texts given at creation.
    const ControlEntry entry = mode.Step(quadrant, step);
    SetChannel(entry.channel);
    SetNote(entry.number);
}

int NoteSelectPanel::GetChannel() const { return channelList->GetSelection(); }

void NoteSelectPanel::SetChannel(int index) {
    channelList->SetSelection(ClampedIndex(index, channelList->GetCount()));
}

int NoteSelectPanel::GetNote() const { return noteList->GetSelection(); }

void NoteSelectPanel::SetNote(int index) {
    noteList->SetSelection(ClampedIndex(index, noteList->GetCount()));
}

template <typename Change>
void NoteSelectPanel::EditStep(Change change) {
    // Reading the whole step first keeps the untouched fields as the mode has them, including
    // values no list shows.
    ControlEntry entry = mode.Step(quadrant, step);
    change(entry);
    mode.SetStep(quadrant, step, entry);
    if (marker != nullptr) marker->Observe(mode);
}

void NoteSelectPanel::OnChannel(wxCommandEvent&) {
    // The list's selected index is stored as the channel.
    EditStep([this](ControlEntry& entry) { entry.channel = channelList->GetSelection(); });
}

void NoteSelectPanel::OnNote(wxCommandEvent&) {
    EditStep([this](ControlEntry& entry) { entry.number = noteList->GetSelection(); });
}

}  // namespace orvex
