// Play > Steady...: the window of the current mode's steady settings.

#include "ui/MainFrame.h"
#include "ui/SteadyWindow.h"
#include "ui/panels/ModePages.h"

namespace orvex {

void MainFrame::OnSteadyWindow(wxCommandEvent&) {
    if (steadyWindow == nullptr) {
        steadyWindow = new SteadyWindow(
            this, [this]() -> Mode& { return CurrentMode(); },
            [this] { modePages->Refresh(CurrentMode()); });
    }
    steadyWindow->ShowWindow();
}

}  // namespace orvex
