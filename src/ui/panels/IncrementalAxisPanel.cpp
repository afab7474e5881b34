#include "ui/panels/IncrementalAxisPanel.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/stattext.h>

#include "ui/CompactControls.h"
#include "ui/panels/ChoiceLists.h"
#include "ui/panels/LearnEvent.h"

namespace orvex {

wxDEFINE_EVENT(EVT_LEARN_ROW, wxCommandEvent);

namespace {
const char* const bankSelectWarning = "Controller 0 is Bank Select";
}  // namespace

IncrementalAxisPanel::IncrementalAxisPanel(wxWindow* parent, wxWindowID id,
                                           const wxString& axisName, EntryList* entries,
                                           ModifiedMarker* marker)
    // 270 wide: the "Reverse" heading, centred over its boxes, ends there.
    : wxPanel(parent, id, wxDefaultPosition, wxSize(270, 135), wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      rowCount(static_cast<int>(entries->size())),
      entries(entries),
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
    axisSwitch->SetValue(true);
    Bind(wxEVT_CHECKBOX, &IncrementalAxisPanel::OnAxisEnable, this, axisSwitchId);

    new wxStaticText(this, wxID_ANY, "Enable", wxPoint(0, 25), wxSize(50, 15), wxALIGN_CENTRE);
    new wxStaticText(this, wxID_ANY, "Channel", wxPoint(55, 25), wxSize(50, 15), wxALIGN_LEFT);
    new wxStaticText(this, wxID_ANY, "Control", wxPoint(100, 25), wxSize(50, 15), wxALIGN_CENTRE);
    new wxStaticText(this, wxID_ANY, "Reverse", wxPoint(220, 25), wxSize(50, 15), wxALIGN_CENTRE);

    for (int row = 0; row < rowCount; ++row) {
        const int y = 45 + 20 * row;
        const ControlEntry& entry = *(*entries)[static_cast<std::size_t>(row)];

        auto* rowSwitch = new wxCheckBox(this, rowSwitchBase + row, wxEmptyString, wxPoint(17, y),
                                         wxSize(20, 20));
        auto* channelList =
            new wxComboBox(this, channelListBase + row, wxEmptyString, wxPoint(55, y),
                           wxSize(45, 20), channelChoices, wxCB_READONLY);
        channelList->SetSelection(ClampedIndex(entry.channel, channelList->GetCount()));
        auto* controlList =
            new wxComboBox(this, controlListBase + row, wxEmptyString, wxPoint(105, y),
                           wxSize(110, 20), controlChoices, wxCB_READONLY);
        controlList->SetSelection(ClampedIndex(entry.number + 1, controlList->GetCount()));
        auto* reverseBox = new wxCheckBox(this, reverseBoxBase + row, wxEmptyString,
                                          wxPoint(235, y), wxSize(20, 20));
        // The rows are too narrow for the theme's padding around their text.
        RemoveThemePaddingThroughout(channelList);
        RemoveThemePaddingThroughout(controlList);

        rowSwitches.push_back(rowSwitch);
        channelLists.push_back(channelList);
        controlLists.push_back(controlList);
        reverseBoxes.push_back(reverseBox);
        // A right click anywhere on the row offers its MIDI learn.
        for (wxWindow* control :
             {static_cast<wxWindow*>(rowSwitch), static_cast<wxWindow*>(channelList),
              static_cast<wxWindow*>(controlList), static_cast<wxWindow*>(reverseBox)}) {
            control->Bind(wxEVT_CONTEXT_MENU,
                          [this, row](wxContextMenuEvent&) { OnRowContextMenu(row); });
        }
        ShowControllerWarning(row);
    }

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
}

void IncrementalAxisPanel::UpdateControls(bool enabled, const EntryList* newEntries) {
    axisSwitch->SetValue(enabled);
    axisEnabled = enabled;
    const int count = std::min(rowCount, static_cast<int>(newEntries->size()));
    for (int row = 0; row < count; ++row) {
        const ControlEntry& entry = *(*newEntries)[static_cast<std::size_t>(row)];
        const auto r = static_cast<std::size_t>(row);
        // SetValue and SetSelection raise no events, so the marker stays.
        rowSwitches[r]->SetValue(entry.enabled);
        channelLists[r]->SetSelection(ClampedIndex(entry.channel, channelLists[r]->GetCount()));
        controlLists[r]->SetSelection(ClampedIndex(entry.number + 1, controlLists[r]->GetCount()));
        reverseBoxes[r]->SetValue(entry.reverse);
        ShowControllerWarning(row);
    }
    EnableRows(enabled);
}

void IncrementalAxisPanel::FocusRow(int row) {
    if (row >= 0 && row < rowCount) controlLists[static_cast<std::size_t>(row)]->SetFocus();
}

wxString IncrementalAxisPanel::ControllerTip(int row) const {
    if (row < 0 || row >= rowCount) return {};
    return controlLists[static_cast<std::size_t>(row)]->GetToolTipText();
}

void IncrementalAxisPanel::ShowControllerWarning(int row) {
    const auto r = static_cast<std::size_t>(row);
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
    menu.Check(learnMenuId, learningRow == row);
    if (GetPopupMenuSelectionFromUser(menu) != learnMenuId) return;
    wxCommandEvent request(EVT_LEARN_ROW, GetId());
    request.SetEventObject(this);
    request.SetInt(row);
    request.SetExtraLong(axisIndex);
    ProcessWindowEvent(request);
}

bool IncrementalAxisPanel::IsAxisEnabled() const { return axisEnabled; }

bool IncrementalAxisPanel::IsEntryEnabled(int row) const {
    return rowSwitches.at(static_cast<std::size_t>(row))->GetValue();
}

int IncrementalAxisPanel::GetEntryChannel(int row) const {
    return channelLists.at(static_cast<std::size_t>(row))->GetSelection();
}

int IncrementalAxisPanel::GetEntryNumber(int row) const {
    return controlLists.at(static_cast<std::size_t>(row))->GetSelection() - 1;
}

bool IncrementalAxisPanel::IsEntryReversed(int row) const {
    return reverseBoxes.at(static_cast<std::size_t>(row))->GetValue();
}

void IncrementalAxisPanel::EnableRows(bool enable) {
    for (std::size_t row = 0; row < rowSwitches.size(); ++row) {
        rowSwitches[row]->Enable(enable);
        channelLists[row]->Enable(enable);
        controlLists[row]->Enable(enable);
        reverseBoxes[row]->Enable(enable);
    }
}

ControlEntry* IncrementalAxisPanel::RowEntry(int row) const {
    if (row < 0 || row >= rowCount) return nullptr;
    return (*entries)[static_cast<std::size_t>(row)].get();
}

void IncrementalAxisPanel::OnAxisEnable(wxCommandEvent&) {
    marker->Show(true);
    const bool enabled = axisSwitch->GetValue();
    axisEnabled = enabled;
    // The entries keep their values: a re-enabled row comes back as it was.
    EnableRows(enabled);
}

void IncrementalAxisPanel::OnEntryEnable(wxCommandEvent& event) {
    marker->Show(true);
    const int row = event.GetId() - rowSwitchBase;
    if (ControlEntry* entry = RowEntry(row)) {
        entry->enabled = rowSwitches[static_cast<std::size_t>(row)]->GetValue();
        ShowControllerWarning(row);
    }
}

void IncrementalAxisPanel::OnEntryChannel(wxCommandEvent& event) {
    marker->Show(true);
    const int row = event.GetId() - channelListBase;
    if (ControlEntry* entry = RowEntry(row)) {
        entry->channel = channelLists[static_cast<std::size_t>(row)]->GetSelection();
    }
}

void IncrementalAxisPanel::OnEntryNumber(wxCommandEvent& event) {
    marker->Show(true);
    const int row = event.GetId() - controlListBase;
    if (ControlEntry* entry = RowEntry(row)) {
        entry->number = controlLists[static_cast<std::size_t>(row)]->GetSelection() - 1;
        ShowControllerWarning(row);
    }
}

void IncrementalAxisPanel::OnEntryReverse(wxCommandEvent& event) {
    marker->Show(true);
    const int row = event.GetId() - reverseBoxBase;
    if (ControlEntry* entry = RowEntry(row)) {
        entry->reverse = reverseBoxes[static_cast<std::size_t>(row)]->GetValue();
    }
}

}  // namespace orvex
