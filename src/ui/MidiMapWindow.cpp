/*
 * Shows MIDI map rows in a read-only report list and turns an activated (double-clicked) row into
 * a call of select with that row's group and row. ShowRows compares the new rows with the copy
 * kept in shown, trims or grows the list to the new count and rewrites only the cells whose text
 * differs. OnActivated reads from that same shown copy, so shown and the list must stay in step. A
 * close that can be vetoed only hides the frame.
 */
#include "ui/MidiMapWindow.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace orvex {

namespace {

// The order here matches the headings and widths arrays in the constructor; ColumnCount sizes
// those arrays and bounds every cell loop.
enum Column { Place, Row, Channel, Number, Reverse, LastValue, ColumnCount };

wxString NumberText(const MidiMapRow& row) {
    // A negative number marks a row that covers a range of notes rather than one note or
    // controller.
    if (row.number < 0) return "Note Range";
    return wxString::Format(row.isNote ? "Note %d" : "CC %d", row.number);
}

wxString Cell(const MidiMapRow& row, int column) {
    switch (column) {
        case Place:
            return wxString::FromUTF8(row.place);
        case Row:
            // Row and channel are stored 0-based and shown 1-based, so channel 0 appears as "1".
            return wxString::Format("%d", row.row + 1);
        case Channel:
            return wxString::Format("%d", row.channel + 1);
        case Number:
            return NumberText(row);
        case Reverse:
            // Reverse applies only to controllers, so a note row leaves this cell empty.
            return row.isNote ? wxString() : wxString(row.reverse ? "Yes" : "No");
        case LastValue:
            // SentValues::none means nothing has been sent on this row yet, and the cell shows
            // "-".
            return row.lastValue == SentValues::none ? wxString("-")
                                                     : wxString::Format("%d", row.lastValue);
        default:
            return {};
    }
}

}  // namespace

MidiMapWindow::MidiMapWindow(wxWindow* parent, std::function<void(int, int)> select)
    : wxFrame(parent, wxID_ANY, "MIDI Map", wxDefaultPosition, wxSize(470, 300),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
      select(std::move(select)) {
    list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL);
    const char* const headings[ColumnCount] = {"Axis or quadrant",   "Row",     "Channel",
                                               "Controller or note", "Reverse", "Last value"};
    const int widths[ColumnCount] = {110, 40, 60, 110, 60, 80};
    for (int column = 0; column < ColumnCount; ++column) {
        list->AppendColumn(headings[column], wxLIST_FORMAT_LEFT, widths[column]);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    SetSizer(sizer);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &MidiMapWindow::OnActivated, this);
    Bind(wxEVT_CLOSE_WINDOW, &MidiMapWindow::OnClose, this);
}

void MidiMapWindow::ShowRows(const std::vector<MidiMapRow>& rows) {
    // The timer calls this repeatedly, so an unchanged vector costs one comparison and touches no
    // cell.
    if (rows == shown) return;
    const int count = static_cast<int>(rows.size());
    while (list->GetItemCount() > count) list->DeleteItem(list->GetItemCount() - 1);
    for (int index = 0; index < count; ++index) {
        if (index >= list->GetItemCount()) list->InsertItem(index, wxString());
        for (int column = 0; column < ColumnCount; ++column) {
            const wxString text = Cell(rows[static_cast<std::size_t>(index)], column);
            // Only cells whose text differs are set; for example, a new last value rewrites just
            // that one cell.
            if (list->GetItemText(index, column) != text) list->SetItem(index, column, text);
        }
    }
    shown = rows;
}

wxString MidiMapWindow::CellText(int row, int column) const {
    return list->GetItemText(row, column);
}

void MidiMapWindow::OnActivated(wxListEvent& event) {
    const long index = event.GetIndex();
    // The index is checked against shown rather than the list, and a select left empty ignores the
    // activation.
    if (index < 0 || index >= static_cast<long>(shown.size()) || !select) return;
    const MidiMapRow& row = shown[static_cast<std::size_t>(index)];
    select(row.group, row.row);
}

void MidiMapWindow::OnClose(wxCloseEvent& event) {
    // Closing only hides it: the menu item shows it again as it was.
    if (event.CanVeto()) {
        Hide();
        event.Veto();
        return;
    }
    // When the close cannot be vetoed, Skip lets the default handling destroy the frame.
    event.Skip();
}

}  // namespace orvex
