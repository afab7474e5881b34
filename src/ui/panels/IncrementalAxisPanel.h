#pragma once

#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>

#include "modes/IncrementalMode.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

// One axis page of the incremental mode: the axis switch and, per row, the
// row switch, channel, controller ("Note Range" plays a note) and reverse box.
// Edits go straight into the mode, through its setters.
class IncrementalAxisPanel : public wxPanel {
public:
    // Column bases of the row controls' ids: a row's control has base + row.
    static constexpr int axisSwitchId = 0;
    static constexpr int rowSwitchBase = 50;
    static constexpr int channelListBase = 100;
    static constexpr int controlListBase = 150;
    static constexpr int reverseBoxBase = 200;

    // axis: the mode's axis this page edits, carried by its learn requests.
    IncrementalAxisPanel(wxWindow* parent, wxWindowID id, const wxString& axisName,
                         IncrementalMode& mode, int axis, StaticTextMarker* marker);
    ~IncrementalAxisPanel() override;

    // Shows the mode's switch and rows without raising edit events.
    void ShowMode();

    // Which row's learn is running (-1: none), for the context menu's tick.
    void ShowLearning(int row) { learningRow = row; }
    // Gives the row's controller list the keyboard focus.
    void FocusRow(int row);
    // The tooltip of a row's controller list: a warning while the row is on
    // with controller 0 (Bank Select switches a synthesizer's sounds).
    wxString ControllerTip(int row) const;

    static constexpr int learnMenuId = 300;

private:
    void CreateControls();
    void EnableRows(bool enable);
    // Changes one field of a row in the mode, the others as the mode has
    // them (a value no list shows stays as it is).
    template <typename Change>
    void EditRow(int row, Change change);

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
    int rowCount = IncrementalMode::rowCount;
    IncrementalMode& mode;
    int axisIndex;
    wxString axisName;
    wxArrayString channelChoices;
    wxArrayString controlChoices;
    StaticTextMarker* marker;
    int learningRow = -1;
};

}  // namespace orvex
