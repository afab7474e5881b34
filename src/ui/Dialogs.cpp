#include "ui/Dialogs.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace orvex {

namespace {
DialogHook* activeHook = nullptr;
}

void SetDialogHook(DialogHook* hook) { activeHook = hook; }

int ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style) {
    if (activeHook && activeHook->messageBox) return activeHook->messageBox(text, caption, style);
    return wxMessageBox(text, caption, style, parent);
}

int ShowTextEntry(wxWindow* parent, const wxString& message, const wxString& caption,
                  wxString& value) {
    if (activeHook && activeHook->textEntry) return activeHook->textEntry(message, caption, value);
    wxTextEntryDialog dialog(parent, message, caption, value, wxOK | wxCANCEL | wxCENTRE);
    const int result = dialog.ShowModal();
    value = dialog.GetValue();
    return result;
}

bool ShowColourChooser(wxWindow* parent, wxColour& colour) {
    if (activeHook && activeHook->colourChooser) return activeHook->colourChooser(colour);
    wxColourData data;
    data.SetColour(colour);
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK) return false;
    colour = dialog.GetColourData().GetColour();
    return true;
}

bool ShowOpenFileChooser(wxWindow* parent, const wxString& message, const wxString& directory,
                         const wxString& wildcard, wxString& path) {
    if (activeHook && activeHook->fileChooser) {
        return activeHook->fileChooser(directory, wildcard, path);
    }
    wxFileDialog dialog(parent, message, directory, wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return false;
    path = dialog.GetPath();
    return true;
}

void ShowAboutBox(wxWindow* parent, const wxString& text, const wxString& caption) {
    ShowMessageBox(parent, text, caption, wxOK | wxICON_INFORMATION);
}

}  // namespace orvex
