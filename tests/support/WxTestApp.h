#pragma once

// Plumbing for tests that drive real wx controls (run them under Xvfb).
//
// A test program's main is one line:
//     int main(int argc, char** argv) { return orvex::test::RunWxTests(argc, argv); }
// Windows made by a test are children of TestFrame(), a hidden top-level
// frame, and are destroyed by the test. The helpers below change a control
// the way a click or a keystroke would and send the event a person's action
// sends, synchronously, so each check can follow at once.

#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/textctrl.h>

namespace orvex::test {

class WxTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
    // Let failed assertions in wx show up as test failures, not dialogs.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override {
        ADD_FAILURE() << "wx assertion at " << wxString(file) << ":" << line << " in "
                      << wxString(func) << ": " << wxString(cond) << " " << wxString(msg);
    }
};

inline wxFrame*& TestFrameSlot() {
    static wxFrame* frame = nullptr;
    return frame;
}

// Hidden top-level parent for the windows under test.
inline wxFrame* TestFrame() { return TestFrameSlot(); }

// Runs pending events (size, paint, deferred deletions).
inline void ProcessPendingEvents() {
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

inline int RunWxTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

    wxApp::SetInstance(new WxTestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr,
                     "wxWidgets could not start: is there a display (run under xvfb-run)?\n");
        return 1;
    }
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    TestFrameSlot() = new wxFrame(nullptr, wxID_ANY, "tests", wxPoint(0, 0), wxSize(900, 600));
    const int result = RUN_ALL_TESTS();
    TestFrameSlot()->Destroy();
    TestFrameSlot() = nullptr;
    ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// Sends a command event from the control, as the toolkit would: it reaches
// the control's own handlers and then travels up to its parents.
inline void SendCommand(wxWindow* control, wxEventType type, int intValue = 0) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(intValue);
    control->GetEventHandler()->ProcessEvent(event);
}

inline void Click(wxButton* button) { SendCommand(button, wxEVT_BUTTON); }

// Toggles the box and reports the click.
inline void Click(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    SendCommand(box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
}

// Picks entry index in the list and reports the selection.
// List: wxComboBox or any chooser with its SetSelection and FindString.
template <typename List>
void Choose(List* list, int index) {
    list->SetSelection(index);
    SendCommand(list, wxEVT_COMBOBOX, index);
}

// Picks the entry whose text is text; fails the test when there is none.
template <typename List>
void Choose(List* list, const wxString& text) {
    const int index = list->FindString(text, true);
    ASSERT_NE(index, wxNOT_FOUND) << "no entry " << text;
    Choose(list, index);
}

// Types the characters one at a time at the end of the field; the toolkit
// inserts each (or refuses it past the maximum length) and notifies once per
// character, like keystrokes.
inline void Type(wxTextCtrl* field, const wxString& characters) {
    for (const wxUniChar c : characters) {
        field->SetInsertionPointEnd();
        field->WriteText(wxString(c));
    }
}

// Deletes the field's last character, like Backspace at the end.
inline void Backspace(wxTextCtrl* field) {
    const long end = field->GetLastPosition();
    if (end > 0) field->Remove(end - 1, end);
}

// Selects the whole text and deletes it, like Ctrl+A then Delete.
inline void Clear(wxTextCtrl* field) {
    const long end = field->GetLastPosition();
    if (end > 0) field->Remove(0, end);
}

// A child of parent (at any depth) with that id and type.
template <typename T>
T* FindChild(wxWindow* parent, int id) {
    return dynamic_cast<T*>(parent->FindWindow(id));
}

}  // namespace orvex::test
