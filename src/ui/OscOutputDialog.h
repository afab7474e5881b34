#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "settings/PlaySettings.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace orvex {

// Play > OSC Output...: on/off, host, port and format. OK hands the typed
// settings to apply, which says what is wrong with them ("" when they were
// taken); on an error the dialog says so and stays open, and the old
// settings stay in force until OK succeeds or Cancel leaves them as they are.
class OscOutputDialog : public wxDialog {
public:
    using Apply = std::function<std::string(const PlaySettings& settings)>;
    OscOutputDialog(wxWindow* parent, const PlaySettings& current, Apply apply);

private:
    void OnOk(wxCommandEvent& event);
    void OnFormat(wxCommandEvent& event);
    OscFormat ChosenFormat() const;

    PlaySettings settings;
    Apply apply;
    wxCheckBox* onCheck = nullptr;
    wxTextCtrl* hostText = nullptr;
    wxTextCtrl* portText = nullptr;
    wxChoice* formatChoice = nullptr;
};

}  // namespace orvex
