/*
 * Builds one axis page of the incremental mode. It has an axis switch and, for each row, a row
 * switch, a channel list, a controller list and a reverse box, all read from and written into the
 * IncrementalMode. A row's controls sit in four parallel vectors at the row's index. Their ids are
 * a column base plus the row, so one handler bound over a column's id range recovers the row from
 * the event id. Each edit copies the row from the mode, changes one field, writes the row back and
 * tells the marker. A right click does not run a learn here; it raises EVT_LEARN_ROW for the
 * window above.
 */
#include "ui/panels/IncrementalAxisPanel.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/stattext.h>

#include "ui/CompactControls.h"
#include "ui/panels/ChoiceLists.h"
#include "ui/panels/LearnEvent.h"

namespace orvex {

// The event type is declared in LearnEvent.h.
wxDEFINE_EVENT(EVT_LEARN_ROW, wxCommandEvent);

namespace {
// Shown on a row's controller list while the row is on with controller 0.
const char* const bankSelectWarning = "Controller 0 is Bank Select";
}  // namespace

IncrementalAxisPanel::IncrementalAxisPanel(wxWindow* parent, wxWindowID id,
                                           const wxString& axisName, IncrementalMode& mode,
                                           int axis, StaticTextMarker* marker)
    // 270 wide: the "Reverse" heading, centred over its boxes, ends there.
    : wxPanel(parent, id, wxDefaultPosition, wxSize(270, 135), wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      mode(mode),
      axisIndex(axis),
      axisName(axisName),
      channelChoices(ChannelChoices()),
      controlChoices(ControlChoices()),
      marker(marker) {
    CreateControls();
}

IncrementalAxisPanel::~IncrementalAxisPanel() = default;

void IncrementalAxisPanel::CreateControls() {
    axisSwitch =
        new wxCheckBox(this, axisSwitchId, "Enable " + axisName, wxPoint(17, 0), wxSize(90, 20));
    // Some themes draw a larger box than 90 pixels leave room for beside the
    // label; nothing else shares the top row, so the switch may grow.
    axisSwitch->SetSize(std::max(90, axisSwitch->GetBestSize().x), 20);
    axisSwitch->SetValue(mode.IsAxisOn(axisIndex));
    Bind(wxEVT_CHECKBOX, &IncrementalAxisPanel::OnAxisEnable, this, axisSwitchId);

    new wxStaticText(this, wxID_ANY, "Enable", wxPoint(0, 25), wxSize(50, 15), wxALIGN_CENTRE);
    new wxStaticText(this, wxID_ANY, "Channel", wxPoint(55, 25), wxSize(50, 15), wxALIGN_LEFT);
    new wxStaticText(this, wxID_ANY, "Control", wxPoint(100, 25), wxSize(50, 15), wxALIGN_CENTRE);
    new wxStaticText(this, wxID_ANY, "Reverse", wxPoint(220, 25), wxSize(50, 15), wxALIGN_CENTRE);

    for (int row = 0; row < rowCount; ++row) {
        // Rows are 20 px apart, starting below the headings at 25. Row 3 sits at y = 105.
        const int y = 45 + 20 * row;
        const ControlEntry entry = mode.Row(axisIndex, row);

        auto* rowSwitch = new wxCheckBox(this, rowSwitchBase + row, wxEmptyString, wxPoint(17, y),
                                         wxSize(20, 20));
        auto* channelList =
            new wxComboBox(this, channelListBase + row, wxEmptyString, wxPoint(55, y),
                           wxSize(45, 20), channelChoices, wxCB_READONLY);
        // The stored channel is the list index, since index i is channel i + 1.
        channelList->SetSelection(ClampedIndex(entry.channel, channelList->GetCount()));
        auto* controlList =
            new wxComboBox(this, controlListBase + row, wxEmptyString, wxPoint(105, y),
                           wxSize(110, 20), controlChoices, wxCB_READONLY);
        // Shifted by one because index 0 is "Note Range": number -1 maps to index 0, and number 7
        // to index 8.
        controlList->SetSelection(ClampedIndex(entry.number + 1, controlList->GetCount()));
        auto* reverseBox = new wxCheckBox(this, reverseBoxBase + row, wxEmptyString,
                                          wxPoint(235, y), wxSize(20, 20));
        // The rows are too narrow for the theme's padding around their text.
        RemoveThemePaddingThroughout(channelList);
        RemoveThemePaddingThroughout(controlList);

        // Pushed in row order, so vector index r is row r.
        rowSwitches.push_back(rowSwitch);
        channelLists.push_back(channelList);
        controlLists.push_back(controlList);
        reverseBoxes.push_back(reverseBox);
        // A right click anywhere on the row offers its MIDI learn.
        for (wxWindow* control :
             {static_cast<wxWindow*>(rowSwitch), static_cast<wxWindow*>(channelList),
              static_cast<wxWindow*>(controlList), static_cast<wxWindow*>(reverseBox)}) {
            // Bound on each control of the row. The lambda holds the row by value.
            control->Bind(wxEVT_CONTEXT_MENU,
                          [this, row](wxContextMenuEvent&) { OnRowContextMenu(row); });
        }
        // ShowMode below repeats this once the row switch holds the mode's value.
        ShowControllerWarning(row);
    }

    // A range bind needs at least one row; with none, the last id would fall below the base.
    if (rowCount > 0) {
        Bind(wxEVT_CHECKBOX, &IncrementalAxisPanel::OnEntryEnable, this, rowSwitchBase,
             rowSwitchBase + rowCount - 1);
        Bind(wxEVT_COMBOBOX, &IncrementalAxisPanel::OnEntryChannel, this, channelListBase,
             channelListBase + rowCount - 1);
        Bind(wxEVT_COMBOBOX, &IncrementalAxisPanel::OnEntryNumber, this, controlListBase,
             controlListBase + rowCount - 1);
        Bind(wxEVT_CHECKBOX, &IncrementalAxisPanel::OnEntryReverse, this, reverseBoxBase,
             reverseBoxBase + rowCount - 1);
    }
    // Sets the switches and greys the rows when the axis is off.
    ShowMode();
}

void IncrementalAxisPanel::ShowMode() {
    const bool enabled = mode.IsAxisOn(axisIndex);
    axisSwitch->SetValue(enabled);
    for (int row = 0; row < rowCount; ++row) {
        const ControlEntry entry = mode.Row(axisIndex, row);
        const auto r = static_cast<std::size_t>(row);
        // SetValue and SetSelection raise no events, so the marker stays.
        rowSwitches[r]->SetValue(entry.enabled);
        channelLists[r]->SetSelection(ClampedIndex(entry.channel, channelLists[r]->GetCount()));
        controlLists[r]->SetSelection(ClampedIndex(entry.number + 1, controlLists[r]->GetCount()));
        reverseBoxes[r]->SetValue(entry.reverse);
        ShowControllerWarning(row);
    }
    // The rows are greyed while the axis is off.
    EnableRows(enabled);
}

void IncrementalAxisPanel::FocusRow(int row) {
    // A row outside the page is ignored.
    if (row >= 0 && row < rowCount) controlLists[static_cast<std::size_t>(row)]->SetFocus();
}

wxString IncrementalAxisPanel::ControllerTip(int row) const {
    if (row < 0 || row >= rowCount) return {};
    return controlLists[static_cast<std::size_t>(row)]->GetToolTipText();
}

void IncrementalAxisPanel::ShowControllerWarning(int row) {
    const auto r = static_cast<std::size_t>(row);
    // Selection 1 is controller 0, since the index is the number plus one.
    const bool bankSelect = rowSwitches[r]->GetValue() && controlLists[r]->GetSelection() == 1;
    if (bankSelect) {
        controlLists[r]->SetToolTip(bankSelectWarning);
    } else {
        controlLists[r]->UnsetToolTip();
    }
}

void IncrementalAxisPanel::OnRowContextMenu(int row) {
    wxMenu menu;
    menu.AppendCheckItem(learnMenuId, "&Learn: only this row sends (10 s)",
                         "Mutes every other row for a receiver's MIDI learn");
    // The tick follows the row last passed to ShowLearning.
    menu.Check(learnMenuId, learningRow == row);
    // Anything but the learn item, including dismissing the menu, does nothing.
    if (GetPopupMenuSelectionFromUser(menu) != learnMenuId) return;
    // The panel's own id is carried with the row and the axis.
    wxCommandEvent request(EVT_LEARN_ROW, GetId());
    request.SetEventObject(this);
    request.SetInt(row);
    request.SetExtraLong(axisIndex);
    // The command event climbs through the parents until a handler takes it.
    ProcessWindowEvent(request);
}

void IncrementalAxisPanel::EnableRows(bool enable) {
    for (std::size_t row = 0; row < rowSwitches.size(); ++row) {
        rowSwitches[row]->Enable(enable);
        channelLists[row]->Enable(enable);
        controlLists[row]->Enable(enable);
        reverseBoxes[row]->Enable(enable);
    }
}

template <typename Change>
void IncrementalAxisPanel::EditRow(int row, Change change) {
    // The row comes from id arithmetic, so it is checked before use.
    if (row < 0 || row >= rowCount) return;
    // The whole row is copied from the mode, so the fields not being changed keep the mode's
    // values, even ones no list shows.
    ControlEntry entry = mode.Row(axisIndex, row);
    change(entry, static_cast<std::size_t>(row));
    mode.SetRow(axisIndex, row, entry);
    if (marker != nullptr) marker->Observe(mode);
}

void IncrementalAxisPanel::OnAxisEnable(wxCommandEvent&) {
    const bool enabled = axisSwitch->GetValue();
    // The rows keep their values: a re-enabled row comes back as it was.
    mode.SetAxisOn(axisIndex, enabled);
    if (marker != nullptr) marker->Observe(mode);
    EnableRows(enabled);
}

void IncrementalAxisPanel::OnEntryEnable(wxCommandEvent& event) {
    // An id of 53 gives row 3.
    const int row = event.GetId() - rowSwitchBase;
    EditRow(row, [this](ControlEntry& entry, std::size_t r) {
        entry.enabled = rowSwitches[r]->GetValue();
    });
    // Switching a row on or off can show or clear the Bank Select warning.
    if (row >= 0 && row < rowCount) ShowControllerWarning(row);
}

void IncrementalAxisPanel::OnEntryChannel(wxCommandEvent& event) {
    EditRow(event.GetId() - channelListBase, [this](ControlEntry& entry, std::size_t r) {
        entry.channel = channelLists[r]->GetSelection();
    });
}

void IncrementalAxisPanel::OnEntryNumber(wxCommandEvent& event) {
    const int row = event.GetId() - controlListBase;
    EditRow(row, [this](ControlEntry& entry, std::size_t r) {
        // Index 0 stores -1, which plays the axis as a note; index 8 stores controller 7.
        entry.number = controlLists[r]->GetSelection() - 1;
    });
    // A new controller can show or clear the Bank Select warning.
    if (row >= 0 && row < rowCount) ShowControllerWarning(row);
}

void IncrementalAxisPanel::OnEntryReverse(wxCommandEvent& event) {
    EditRow(event.GetId() - reverseBoxBase, [this](ControlEntry& entry, std::size_t r) {
        entry.reverse = reverseBoxes[r]->GetValue();
    });
}

}  // namespace orvex
