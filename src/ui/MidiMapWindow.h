#pragma once

#include <functional>
#include <vector>

#include <wx/frame.h>

#include "modes/MidiMap.h"

class wxListCtrl;
class wxListEvent;

namespace orvex {

// The MIDI Map: the current mode's enabled rows with their channel,
// controller or note, reverse and the last value sent, read-only. The main
// window refreshes it from its timer; a double-click asks the window to
// select the row in the mode's panel.
class MidiMapWindow : public wxFrame {
public:
    // select(group, row): the axis or quadrant and the row or step, 0-based.
    MidiMapWindow(wxWindow* parent, std::function<void(int, int)> select);

    // Shows rows; only what changed is redrawn.
    void ShowRows(const std::vector<MidiMapRow>& rows);
    const std::vector<MidiMapRow>& Rows() const { return shown; }
    // The list's text of a cell, as shown.
    wxString CellText(int row, int column) const;

private:
    void OnActivated(wxListEvent& event);
    void OnClose(wxCloseEvent& event);

    wxListCtrl* list = nullptr;
    std::function<void(int, int)> select;
    std::vector<MidiMapRow> shown;
};

}  // namespace orvex
