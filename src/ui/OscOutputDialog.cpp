/*
 * Edits the OSC output settings in a dialog with fixed positions. The constructor copies the
 * current settings and fills the controls from them. OnFormat keeps settings.oscFormat at the last
 * chosen format, so that a port still at that format's default can follow a change. OnOk parses
 * the host and port, builds new settings from the copy and the controls, and passes them to apply.
 * The dialog closes only when apply returns an empty string.
 */
#include "ui/OscOutputDialog.h"

#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "outputs/OscAddress.h"
#include "ui/Dialogs.h"

namespace orvex {

namespace {

// In the order of OscFormat.
const wxString formatNames[] = {"Plain (/orvex/REGION/xyz)", "TUIO 1.1 cursors (/tuio/2Dcur)",
                                "TUIO 1.1 cursors and blobs (/tuio/2Dblb)"};

// Also the caption of every error box this dialog shows.
const char* const caption = "OSC Output";

}  // namespace

OscOutputDialog::OscOutputDialog(wxWindow* parent, const PlaySettings& current, Apply apply)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxSize(400, 230)),
      settings(current),
      apply(std::move(apply)) {
    onCheck = new wxCheckBox(this, wxID_ANY, "Send OSC", wxPoint(15, 15), wxSize(200, 22), 0,
                             wxDefaultValidator, "osc_on");
    onCheck->SetValue(settings.oscOutput);
    new wxStaticText(this, wxID_ANY, "Host:", wxPoint(15, 52), wxSize(60, 22));
    hostText = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(settings.oscHost), wxPoint(80, 48),
                              wxSize(300, 28), 0, wxDefaultValidator, "osc_host");
    new wxStaticText(this, wxID_ANY, "Port:", wxPoint(15, 88), wxSize(60, 22));
    portText = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", settings.oscPort),
                              wxPoint(80, 84), wxSize(100, 28), 0, wxDefaultValidator, "osc_port");
    new wxStaticText(this, wxID_ANY, "Format:", wxPoint(15, 124), wxSize(60, 22));
    formatChoice = new wxChoice(this, wxID_ANY, wxPoint(80, 120), wxSize(300, 30),
                                static_cast<int>(std::size(formatNames)), formatNames, 0,
                                wxDefaultValidator, "osc_format");
    // The format's value indexes formatNames, which lists the names in OscFormat's order.
    formatChoice->SetSelection(static_cast<int>(settings.oscFormat));
    new wxButton(this, wxID_OK, "OK", wxPoint(200, 170), wxSize(85, 30));
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(295, 170), wxSize(85, 30));

    Bind(wxEVT_BUTTON, &OscOutputDialog::OnOk, this, wxID_OK);
    formatChoice->Bind(wxEVT_CHOICE, &OscOutputDialog::OnFormat, this);
}

OscFormat OscOutputDialog::ChosenFormat() const {
    const int selection = formatChoice->GetSelection();
    // With no selection (-1) the format falls back to Plain.
    return selection < 0 ? OscFormat::Plain : static_cast<OscFormat>(selection);
}

void OscOutputDialog::OnFormat(wxCommandEvent&) {
    // A port left at the old format's default follows the new format.
    const ParsedPort port = ParsePort(std::string(portText->GetValue().utf8_str()));
    const OscFormat chosen = ChosenFormat();
    // The port field is replaced only when it parses and still holds the previous format's
    // default, and the new format's default differs. A port the user typed, or one that does not
    // parse, is left as it is.
    if (port.error == OscAddressError::None && port.port == DefaultOscPort(settings.oscFormat) &&
        port.port != DefaultOscPort(chosen)) {
        portText->SetValue(wxString::Format("%d", DefaultOscPort(chosen)));
    }
    // Recording the choice makes the next change compare against this format's default.
    settings.oscFormat = chosen;
}

void OscOutputDialog::OnOk(wxCommandEvent&) {
    // The host is stripped of surrounding whitespace. A port that does not parse shows the error
    // and returns before apply is called, so the dialog stays open.
    const std::string host(hostText->GetValue().Strip(wxString::both).utf8_str());
    const ParsedPort port = ParsePort(std::string(portText->GetValue().utf8_str()));
    if (port.error != OscAddressError::None) {
        ShowMessageBox(this, wxString::FromUTF8(OscAddressErrorText(port.error, host)), caption,
                       wxOK | wxICON_ERROR);
        return;
    }
    // Starting from the copy keeps every other play setting as it was given.
    PlaySettings chosen = settings;
    chosen.oscOutput = onCheck->GetValue();
    chosen.oscHost = host;
    chosen.oscPort = port.port;
    chosen.oscFormat = ChosenFormat();
    // apply decides whether the settings take effect; a non-empty answer is shown, and the dialog
    // stays open for another try.
    const std::string error = apply(chosen);
    if (!error.empty()) {
        ShowMessageBox(this, wxString::FromUTF8(error), caption, wxOK | wxICON_ERROR);
        return;
    }
    // A dialog answered through the test hook was never shown modally.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
    }
}

}  // namespace orvex
