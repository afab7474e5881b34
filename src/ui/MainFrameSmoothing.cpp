// Play > Smoothing...: the window of the current mode's smoothing settings.

#include "ui/MainFrame.h"
#include "ui/SmoothingWindow.h"
#include "ui/panels/ModePages.h"

namespace orvex {

void MainFrame::OnSmoothingWindow(wxCommandEvent&) {
    if (smoothingWindow == nullptr) {
        smoothingWindow = new SmoothingWindow(
            this, [this]() -> Mode& { return CurrentMode(); },
            [this] { modePages->Refresh(CurrentMode()); });
    }
    smoothingWindow->ShowWindow();
}

}  // namespace orvex
