#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/window.h>

namespace orvex {

// Every modal box of the program goes through these functions, so that tests
// can answer them through a hook instead of a person clicking.

// Returns wxOK, wxYES or wxNO like wxMessageBox; wxCANCEL when the box was
// closed without an answer.
int ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style);

// Text entry dialog pre-filled with value; returns wxID_OK or wxID_CANCEL and
// leaves the text typed in value.
int ShowTextEntry(wxWindow* parent, const wxString& message, const wxString& caption,
                  wxString& value);

// Colour chooser starting at colour; true and the chosen colour on OK.
bool ShowColourChooser(wxWindow* parent, wxColour& colour);

// File chooser for opening one existing file, starting in directory;
// wildcard as for wxFileDialog. True and the chosen path on OK.
bool ShowOpenFileChooser(wxWindow* parent, const wxString& message, const wxString& directory,
                         const wxString& wildcard, wxString& path);

// Shows a dialog of the program's own modally, so that CloseDialogsForGood
// reaches it too; returns its ShowModal result (wxID_CANCEL once the run ends).
int ShowDialog(wxDialog& dialog);

// Shows the About box.
void ShowAboutBox(wxWindow* parent, const wxString& text, const wxString& caption);

// The run is ending (a signal): every box on screen is closed as by its close
// box, and any box asked for from now on answers Cancel at once, so that no
// box holds the program up. GUI thread only.
void CloseDialogsForGood();

struct DialogHook {
    std::function<int(const wxString& text, const wxString& caption, long style)> messageBox;
    std::function<int(const wxString& message, const wxString& caption, wxString& value)> textEntry;
    std::function<bool(wxColour& colour)> colourChooser;
    std::function<bool(const wxString& directory, const wxString& wildcard, wxString& path)>
        fileChooser;
    // A dialog of ShowDialog: the hook fills in and answers it instead of a
    // person, and returns what ShowModal would.
    std::function<int(wxDialog& dialog)> dialog;
};

// Installs a hook (nullptr removes it). A hook member left empty falls back to
// the real dialog.
void SetDialogHook(DialogHook* hook);

}  // namespace orvex
