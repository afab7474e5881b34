#pragma once

#include <atomic>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>

#include "modes/PanelViews.h"

namespace orvex {

// One axis page of the incremental mode: the axis switch and, per row, the
// row switch, channel, controller ("Note Range" plays a note) and reverse box.
// Edits go straight into the mode's entries.
class IncrementalAxisPanel : public wxPanel, public IncrementalAxisView {
public:
    // Column bases of the row controls' ids: a row's control has base + row.
    static constexpr int axisSwitchId = 0;
    static constexpr int rowSwitchBase = 50;
    static constexpr int channelListBase = 100;
    static constexpr int controlListBase = 150;
    static constexpr int reverseBoxBase = 200;

    IncrementalAxisPanel(wxWindow* parent, wxWindowID id, const wxString& axisName,
                         EntryList* entries, ModifiedMarker* marker);
    ~IncrementalAxisPanel() override;

    // Shows the flag and the entries without raising edit events.
    void UpdateControls(bool axisEnabled, const EntryList* entries);

    // The axis this page belongs to, carried by its learn requests.
    void SetAxisIndex(int axis) { axisIndex = axis; }
    // Which row's learn is running (-1: none), for the context menu's tick.
    void ShowLearning(int row) { learningRow = row; }
    // Gives the row's controller list the keyboard focus.
    void FocusRow(int row);
    // The tooltip of a row's controller list: a warning while the row is on
    // with controller 0 (Bank Select switches a synthesizer's sounds).
    wxString ControllerTip(int row) const;

    static constexpr int learnMenuId = 300;
    // Safe from the worker thread: answers from a copy of the axis switch.
    bool IsAxisEnabled() const override;
    bool IsEntryEnabled(int row) const override;
    int GetEntryChannel(int row) const override;
    int GetEntryNumber(int row) const override;
    bool IsEntryReversed(int row) const override;

private:
    void CreateControls();
    void EnableRows(bool enable);
    ControlEntry* RowEntry(int row) const;

    void OnAxisEnable(wxCommandEvent& event);
    void OnEntryEnable(wxCommandEvent& event);
    void OnEntryChannel(wxCommandEvent& event);
    void OnEntryNumber(wxCommandEvent& event);
    void OnEntryReverse(wxCommandEvent& event);
    // The row's context menu: its MIDI learn.
    void OnRowContextMenu(int row);
    // Warns on the controller list of a row that is on with controller 0.
    void ShowControllerWarning(int row);

    wxCheckBox* axisSwitch = nullptr;
    std::vector<wxCheckBox*> rowSwitches;
    std::vector<wxComboBox*> channelLists;
    std::vector<wxComboBox*> controlLists;
    std::vector<wxCheckBox*> reverseBoxes;
    int rowCount;
    EntryList* entries;
    wxString axisName;
    wxArrayString channelChoices;
    wxArrayString controlChoices;
    ModifiedMarker* marker;
    std::atomic<bool> axisEnabled{true};
    int axisIndex = 0;
    int learningRow = -1;
};

}  // namespace orvex
