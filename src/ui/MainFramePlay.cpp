#include <wx/menu.h>

#include "modes/IncrementalMode.h"
#include "tracking/TrackingSession.h"
#include "ui/MainFrame.h"
#include "ui/StatusPresenter.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/ModePages.h"
#include "ui/panels/NoteModePanel.h"

// The Play menu: switches around the classic behaviour, each off by default,
// kept in orvex-play.cfg. The worker picks a switch up with its next frame.

namespace orvex {

wxMenu* MainFrame::CreatePlayMenu() {
    auto* playMenu = new wxMenu;
    playMenu->AppendCheckItem(IdSendChangesOnly, "Send &Changes Only",
                              "Send a controller only when its value changes");
    playMenu->Check(IdSendChangesOnly, session->GetPlay().sendChangesOnly);
    Bind(wxEVT_MENU, &MainFrame::OnSendChangesOnly, this, IdSendChangesOnly);
    playMenu->AppendCheckItem(IdRecordInRealTime, "Record in &Real Time",
                              "Play recordings back at the speed they were made");
    playMenu->Check(IdRecordInRealTime, session->GetPlay().recordInRealTime);
    Bind(wxEVT_MENU, &MainFrame::OnRecordInRealTime, this, IdRecordInRealTime);
    playMenu->Append(IdMidiMap, "MIDI &Map...",
                     "Show which axis or quadrant drives which controller or note");
    Bind(wxEVT_MENU, &MainFrame::OnMidiMap, this, IdMidiMap);
    return playMenu;
}

void MainFrame::OnSendChangesOnly(wxCommandEvent&) {
    // The item has its new state by the time the event comes.
    const bool on = menuBar->IsChecked(IdSendChangesOnly);
    session->UpdatePlay([on](PlaySettings& play) { play.sendChangesOnly = on; });
}

void MainFrame::OnRecordInRealTime(wxCommandEvent&) {
    // Taken by the next recording that starts; one running keeps its choice.
    const bool on = menuBar->IsChecked(IdRecordInRealTime);
    session->UpdatePlay([on](PlaySettings& play) { play.recordInRealTime = on; });
}

void MainFrame::OnMidiMap(wxCommandEvent&) {
    status->ShowMidiMap([this](int group, int row) { SelectModeRow(group, row); });
}

void MainFrame::SelectModeRow(int group, int row) {
    if (!session->ShowSettings()) {
        wxCommandEvent toggle(wxEVT_BUTTON, IdSettingsToggle);
        OnToggleSettings(toggle);
    }
    if (dynamic_cast<IncrementalMode*>(&CurrentMode()) != nullptr) {
        if (IncrementalModePanel* page = modePages->IncrementalPage()) {
            page->SelectRow(group, row);
        }
    } else if (NoteModePanel* page = modePages->NotePage()) {
        page->SelectStep(group, row);
    }
}

}  // namespace orvex
