#pragma once

#include <wx/arrstr.h>
#include <wx/combobox.h>

namespace orvex {

// The read-only combo box of a mode's presets, which may hold tens of
// thousands of names.
//
// GTK's combo box keeps a popup menu in step with its list: every entry added
// to or removed from a list it shows costs a walk through all the entries, so
// filling or destroying a chooser of 20,000 presets one entry at a time took
// minutes. SetItems builds the new list while the combo box does not show it
// and hands it over whole; destruction first hands over an empty list. Even
// whole, a menu holds one widget per entry, made with the list and destroyed
// with it, so the chooser pops up as a scrolled list instead, which draws
// only the rows in sight; closed, it looks like any read-only combo box.
class PresetChooser : public wxComboBox {
public:
    PresetChooser(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);
    ~PresetChooser() override;

    // Replaces every entry with items, in order, without a selection event.
    // Nothing is selected afterwards.
    void SetItems(const wxArrayString& items);
};

}  // namespace orvex
