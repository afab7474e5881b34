#include "ui/Dialogs.h"

#include <dlfcn.h>

#include <algorithm>
#include <vector>

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace orvex {

namespace {
DialogHook* activeHook = nullptr;

// The boxes on screen now, the innermost last, and whether the run is ending
// (GUI thread only).
std::vector<wxDialog*> shownDialogs;
bool dialogsClosedForGood = false;

// Shows dialog modally unless the run is ending; wxID_CANCEL then.
int RunModal(wxDialog& dialog) {
    if (dialogsClosedForGood) return wxID_CANCEL;
    shownDialogs.push_back(&dialog);
    const int result = dialog.ShowModal();
    shownDialogs.erase(std::find(shownDialogs.begin(), shownDialogs.end(), &dialog));
    return result;
}

#ifdef __WXGTK__
// GTK's own message and colour boxes run in a loop of GTK's, which only an
// answer to the GTK dialog ends; the toolkit wrapper's EndModal does not
// reach it. Looked up in the running program, like the other GTK calls.
bool AnswerGtkDialog(wxDialog& dialog) {
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using Respond = void (*)(void* dialog, int response);
    static const auto dialogType =
        reinterpret_cast<TypeOf>(::dlsym(RTLD_DEFAULT, "gtk_dialog_get_type"));
    static const auto isA =
        reinterpret_cast<IsA>(::dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto respond =
        reinterpret_cast<Respond>(::dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    void* widget = dialog.GetHandle();
    if (!dialogType || !isA || !respond || widget == nullptr || !isA(widget, dialogType())) {
        return false;
    }
    constexpr int closedResponse = -4;  // GTK_RESPONSE_DELETE_EVENT: the close box
    respond(widget, closedResponse);
    return true;
}
#endif

}  // namespace

void CloseDialogsForGood() {
    dialogsClosedForGood = true;
    for (auto shown = shownDialogs.rbegin(); shown != shownDialogs.rend(); ++shown) {
        wxDialog& dialog = **shown;
        if (dialog.IsModal()) {
            dialog.EndModal(wxID_CANCEL);
            continue;
        }
#ifdef __WXGTK__
        AnswerGtkDialog(dialog);
#endif
    }
}

void SetDialogHook(DialogHook* hook) { activeHook = hook; }

int ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style) {
    if (activeHook && activeHook->messageBox) return activeHook->messageBox(text, caption, style);
    // What wxMessageBox does, with the box at hand for CloseDialogsForGood.
    if (!(style & wxICON_NONE) && !(style & wxICON_MASK)) {
        style |= (style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION;
    }
    wxMessageDialog dialog(parent, text, caption, style);
    switch (RunModal(dialog)) {
        case wxID_OK:
            return wxOK;
        case wxID_YES:
            return wxYES;
        case wxID_NO:
            return wxNO;
        default:
            return wxCANCEL;
    }
}

int ShowTextEntry(wxWindow* parent, const wxString& message, const wxString& caption,
                  wxString& value) {
    if (activeHook && activeHook->textEntry) return activeHook->textEntry(message, caption, value);
    wxTextEntryDialog dialog(parent, message, caption, value, wxOK | wxCANCEL | wxCENTRE);
    const int result = RunModal(dialog);
    value = dialog.GetValue();
    return result;
}

bool ShowColourChooser(wxWindow* parent, wxColour& colour) {
    if (activeHook && activeHook->colourChooser) return activeHook->colourChooser(colour);
    wxColourData data;
    data.SetColour(colour);
    wxColourDialog dialog(parent, &data);
    if (RunModal(dialog) != wxID_OK) return false;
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
    if (RunModal(dialog) != wxID_OK) return false;
    path = dialog.GetPath();
    return true;
}

int ShowDialog(wxDialog& dialog) {
    if (activeHook && activeHook->dialog) return activeHook->dialog(dialog);
    return RunModal(dialog);
}

void ShowAboutBox(wxWindow* parent, const wxString& text, const wxString& caption) {
    ShowMessageBox(parent, text, caption, wxOK | wxICON_INFORMATION);
}

}  // namespace orvex
