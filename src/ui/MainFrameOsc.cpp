#include "tracking/TrackingSession.h"
#include "ui/Dialogs.h"
#include "ui/MainFrame.h"
#include "ui/OscOutputDialog.h"

// Play > OSC Output...: the dialog checks what was typed, the session
// resolves the host and swaps the output between two frames.

namespace orvex {

void MainFrame::OnOscOutput(wxCommandEvent&) {
    OscOutputDialog dialog(this, session->GetPlay(), [this](const PlaySettings& chosen) {
        return OscAddressErrorText(session->ApplyOscSettings(chosen), chosen.oscHost);
    });
    ShowDialog(dialog);
}

}  // namespace orvex
