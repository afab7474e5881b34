/*
 * Drives the OSC Output dialog through the main window's menu, using a hook that fills the
 * dialog's named controls and presses OK, then checks what the window did with the answer. Each
 * refused entry (a port that is not a number, is empty or is out of range, or a host that cannot
 * be found) must raise exactly one message box and leave the play settings at their defaults. An
 * accepted entry changes the tracking state and, once the window has closed, appears in
 * orvex-play.cfg.
 */
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <fstream>
#include <iterator>
#include <string>

#include "gui/MainWindowFixture.h"
#include "outputs/OscOutput.h"
#include "ui/Dialogs.h"

namespace orvex::test {
namespace {

// What the user types into Play > OSC Output... before OK.
struct OscTyped {
    bool on;
    std::string host;
    std::string port;
    // Index of the entry in the format choice; 2 is read back as OscFormat::TuioWithBlobs.
    int format;
};

class OscDialogTest : public MainWindowTest {
protected:
    // Opens the dialog through the menu, types typed and presses OK; returns
    // the dialog's answer (OK only when the settings were taken).
    int TypeAndConfirm(const OscTyped& typed) {
        int answer = -1;
        hook.dialog = [&typed, &answer](wxDialog& dialog) {
            dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName("osc_on", &dialog))
                ->SetValue(typed.on);
            dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("osc_host", &dialog))
                ->SetValue(wxString::FromUTF8(typed.host));
            dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("osc_port", &dialog))
                ->SetValue(wxString::FromUTF8(typed.port));
            dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("osc_format", &dialog))
                ->SetSelection(typed.format);
            // Preset to Cancel so that a refused OK, which leaves the dialog open, reads back as
            // Cancel; only an accepted OK replaces the code with wxID_OK.
            dialog.SetReturnCode(wxID_CANCEL);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog.ProcessWindowEvent(ok);
            answer = dialog.GetReturnCode();
            return answer;
        };
        // Cleared so that the checks after each call see only the messages raised by this
        // confirmation.
        messages.clear();
        ChooseMenu(frame, IdOscOutput);
        // Still -1 if the menu command never showed a dialog, because the hook did not run.
        return answer;
    }
};

TEST_F(OscDialogTest, RefusesWhatCannotBeSentToAndKeepsTheOldSettings) {
    Open();
    TrackingState& state = frame->State();
    const struct {
        OscTyped typed;
        const char* message;
    } refused[] = {
        {{true, "127.0.0.1", "90x0", 1}, "The port must be a number from 1 to 65535."},
        {{true, "127.0.0.1", "", 1}, "The port must be a number from 1 to 65535."},
        {{true, "127.0.0.1", "65536", 1}, "The port must be from 1 to 65535."},
        {{true, "no-such-host.invalid", "3333", 1},
         "The host \"no-such-host.invalid\" was not found."},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(TypeAndConfirm(c.typed), wxID_CANCEL) << c.message;
        ASSERT_EQ(messages.size(), 1U) << c.message;
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].caption, "OSC Output");
        // Compared with default settings, so no refused attempt, including the earlier ones in
        // this loop, may have left anything behind.
        EXPECT_EQ(state.GetPlay(), PlaySettings{});
    }

    // Taken: saved at the end of the run beside orvex.cfg.
    EXPECT_EQ(TypeAndConfirm({true, "localhost", "3334", 2}), wxID_OK);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(state.GetPlay().oscOutput);
    EXPECT_EQ(state.GetPlay().oscFormat, OscFormat::TuioWithBlobs);
    EXPECT_TRUE(frame->State().OscSlot());
    ASSERT_TRUE(CloseAndWait());
    // Read only after CloseAndWait, because the play settings reach the file at the end of the
    // run.
    std::ifstream file(directory.Prefix() + "orvex-play.cfg");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("OscOutput:1\nOscHost:localhost\nOscPort:3334\nOscFormat:2\n"),
              std::string::npos);
}

}  // namespace
}  // namespace orvex::test
