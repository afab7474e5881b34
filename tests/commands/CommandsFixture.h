/*
 * Extends the main-window fixture with scripted answers for its two dialogs and with shortcuts to
 * the controls used by the mode and preset tests. SetUp installs the text-entry and message-box
 * hooks. Each hook records what it was shown, then takes the next answer from textAnswers or
 * questionAnswers. An empty queue gives Cancel or No, so any command that keeps showing the dialog
 * ends. Tests fill the queues, press a button, then check offered, messages and the files under
 * PresetPath.
 */
#pragma once

// The main window with scripted answers for the Save As dialog and the
// Overwrite question, and short ways to reach the settings zone's controls.

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "base/Paths.h"
#include "gui/MainWindowFixture.h"
#include "modes/Mode.h"
#include "ui/PresetChooser.h"
#include "ui/panels/AxisPanel.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/NoteModePanel.h"

namespace orvex::test {

// One scripted reply to the Save As dialog: the button pressed and the text left in the field.
struct TextAnswer {
    int result;  // wxID_OK or wxID_CANCEL
    wxString text;
};

class ModeCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // value is both in and out: it is recorded in offered before being overwritten, so offered
        // holds the text the dialog opened with.
        hook.textEntry = [this](const wxString& message, const wxString& caption, wxString& value) {
            EXPECT_EQ(message, "Enter a filename");
            EXPECT_EQ(caption, "Save As");
            offered.push_back(value);
            // With no answer left the dialog is cancelled, and the text field is left as offered.
            if (textAnswers.empty()) return static_cast<int>(wxID_CANCEL);
            const TextAnswer answer = textAnswers.front();
            textAnswers.pop_front();
            value = answer.text;
            return answer.result;
        };
        // Every message is recorded. Only yes/no questions take a scripted answer; any other box
        // is dismissed with OK.
        hook.messageBox = [this](const wxString& text, const wxString& caption, long style) {
            messages.push_back({text, caption, style});
            if (style & wxYES_NO) {
                // An unscripted question is answered No.
                if (questionAnswers.empty()) return static_cast<int>(wxNO);
                const int answer = questionAnswers.front();
                questionAnswers.pop_front();
                return answer;
            }
            return static_cast<int>(wxOK);
        };
    }

    // Save As answered with name, then Cancel should the dialog come back.
    void SaveAs(const wxString& name) {
        textAnswers.push_back({wxID_OK, name});
        Click(Control<wxButton>(IdSaveAsButton));
        // Clearing after the click means a dialog shown again later is cancelled, not answered
        // with leftovers.
        textAnswers.clear();
    }

    void Press(int buttonId) { Click(Control<wxButton>(buttonId)); }
    PresetChooser* PresetCombo() { return Control<PresetChooser>(IdPresetCombo); }
    void ChooseMode(int index) { Choose(Control<wxComboBox>(IdModeCombo), index); }
    void ChoosePreset(const wxString& name) { Choose(PresetCombo(), name); }

    // Searches only the frame's direct children and needs an exact label match. When nothing
    // matches, it records a non-fatal failure and returns nullptr.
    wxStaticText* TextLabelled(const wxString& label) {
        for (wxWindow* child : frame->GetChildren()) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            if (text != nullptr && text->GetLabel() == label) return text;
        }
        ADD_FAILURE() << "no text " << label;
        return nullptr;
    }
    // The value beside its caption in the control strip.
    wxString PresetNameShown() {
        // The value is read at 70 pixels right of the caption, in the same row. For example, a
        // caption at (10, 20) is read from (80, 20).
        return StaticTextAt(TextLabelled("Preset")->GetPosition() + wxPoint(70, 0))->GetLabel();
    }
    wxString ModeNameShown() {
        return StaticTextAt(TextLabelled("Mode")->GetPosition() + wxPoint(70, 0))->GetLabel();
    }
    bool MarkerShown() { return TextLabelled("*")->IsShown(); }

    template <typename T>
    T* ChildOfType() {
        for (wxWindow* child : frame->GetChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        ADD_FAILURE() << "no such panel";
        return nullptr;
    }
    IncrementalModePanel* IncrementalPage() { return ChildOfType<IncrementalModePanel>(); }
    NoteModePanel* NotePage() { return ChildOfType<NoteModePanel>(); }
    // The X page's controller list of row 0, as a person edits it.
    void ChooseXController(const wxString& text) {
        // Child 150 of the first axis panel on the incremental page is the controller list it
        // chooses from.
        Choose(FindChild<wxComboBox>(&IncrementalPage()->GetAxisPanel(0), 150), text);
    }
    wxString XControllerShown() {
        return FindChild<wxComboBox>(&IncrementalPage()->GetAxisPanel(0), 150)
            ->GetStringSelection();
    }
    // field is the child id inside the axis panel. In these tests, field 0 of the X panel is saved
    // as XMin.
    wxTextCtrl* RangeField(int panelId, int field) {
        return FindChild<wxTextCtrl>(Control<AxisPanel>(panelId), field);
    }

    std::string PresetPath(const std::string& mode, const std::string& name) {
        // For example, ("incremental", "alpha") gives prefix + "presets/incremental/alpha.vxp".
        return directory.Prefix() + "presets/" + mode + "/" + name + ".vxp";
    }
    std::string ReadPreset(const std::string& mode, const std::string& name) {
        // A file that cannot be opened gives an empty string.
        std::ifstream in(PresetPath(mode, name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Replies consumed front first, one for each time the Save As dialog is shown.
    std::deque<TextAnswer> textAnswers;
    // wxYES or wxNO, one for each Overwrite question.
    std::deque<int> questionAnswers;
    std::vector<wxString> offered;  // the dialog's text each time it was shown
};

}  // namespace orvex::test
