#pragma once

#include <wx/arrstr.h>
#include <wx/combo.h>

namespace orvex {

class PresetList;

// The read-only chooser of a mode's presets, which may hold a hundred
// thousand names.
//
// The toolkit's own combo box cannot: its menu holds a widget per entry and
// a native window as tall as all of them, and its list popup is sized at the
// height of every row before it is fitted to the screen; a window taller
// than the X server allows (32,767 pixels, some 1,500 presets) either ends
// the program or comes out two pixels high. This chooser pops up a list that
// draws only the rows in sight, in a window never taller than the room the
// screen's work area leaves above or below the chooser; it scrolls.
//
// It answers as a read-only wxComboBox does: choosing an entry in the list
// sends wxEVT_COMBOBOX with its index; SetSelection sends nothing.
class PresetChooser : public wxComboCtrl {
public:
    PresetChooser(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Replaces every entry with items, in order, without a selection event.
    // Nothing is selected afterwards.
    void SetItems(const wxArrayString& items);

    unsigned GetCount() const;
    wxString GetString(unsigned index) const;
    // The first entry equal to text, or wxNOT_FOUND.
    int FindString(const wxString& text, bool caseSensitive = false) const;
    // Selects entry index and shows it; wxNOT_FOUND selects nothing.
    void SetSelection(int index);
    int GetSelection() const;

private:
    PresetList* list = nullptr;
};

}  // namespace orvex
