#include <wx/bmpbuttn.h>
#include <wx/menu.h>

#include "midi/MidiOutput.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"
#include "ui/MainFrame.h"
#include "ui/MidiMenu.h"

// The Camera and MIDI menus; the session opens the devices they name.

namespace orvex {

namespace {

constexpr int CameraMenuPosition = 1;
constexpr int MidiMenuPosition = 2;

}  // namespace

void ZirozeZOREVoreraroriFrame::CreateMenus() {
    auto* fileMenu = new wxMenu;
    auto* cameraMenu = new wxMenu;
    auto* midiMenu = new wxMenu;
    auto* helpMenu = new wxMenu;

    fileMenu->Append(wxID_EXIT, "E&xit\tAlt-X", "Quit this program");

    const auto& midiNames = state->midiOutput->midiDeviceNames;
    FillMidiMenu(midiMenu, midiNames, state->midiOutput->midiDeviceIndex);
    for (std::size_t i = 0; i < midiNames.size(); ++i) {
        Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnMidiMenu, this,
             IdFirstMidiOutput + static_cast<int>(i));
    }

    helpMenu->Append(wxID_ABOUT, "&About...\tF1", "Show about dialog");

    menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(cameraMenu, "&Camera");
    menuBar->Append(midiMenu, "&MIDI");
    menuBar->Append(helpMenu, "&Help");
    BuildCameraMenu();
    SetMenuBar(menuBar);
}

void ZirozeZOREVoreraroriFrame::ResetCameras() {
    cameraNames = session->ListCameras();
    selectedCamera = 0;
    session->UseCamera(nullptr);
}

void ZirozeZOREVoreraroriFrame::BuildCameraMenu() {
    wxMenu* cameraMenu = menuBar->GetMenu(CameraMenuPosition);
    for (int n = static_cast<int>(cameraMenu->GetMenuItemCount()) - 1; n >= 0; --n) {
        const int id = IdRefreshCameras + n;
        if (n == 0) {
            Unbind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnRefreshCameras, this, id);
        } else {
            Unbind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnCameraMenu, this, id);
        }
        cameraMenu->Delete(id);
    }

    cameraMenu->Append(IdRefreshCameras, "&Refresh\tAlt-R", "Refresh the camera list");
    Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnRefreshCameras, this, IdRefreshCameras);
    if (cameraNames.empty()) return;
    for (std::size_t i = 0; i < cameraNames.size(); ++i) {
        const int id = IdFirstCamera + static_cast<int>(i);
        cameraMenu->AppendRadioItem(id, wxString::FromUTF8(cameraNames[i]), "");
        Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnCameraMenu, this, id);
    }
    selectedCamera = 0;
    cameraMenu->FindItemByPosition(1)->Check(true);
}

bool ZirozeZOREVoreraroriFrame::OpenCamera(int index) {
    // A recording ended by the change is finished: the buttons say so.
    const TrackingSession::CameraChange change = session->OpenCamera(index);
    if (change.opened || change.endedRecording) {
        recordButton->Enable();
        stopButton->Disable();
    }
    Relayout();
    return true;
}

void ZirozeZOREVoreraroriFrame::OpenSelectedCamera() { OpenCamera(selectedCamera); }

void ZirozeZOREVoreraroriFrame::OnCameraMenu(wxCommandEvent& event) {
    selectedCamera = event.GetId() - IdFirstCamera;
    OpenSelectedCamera();
}

void ZirozeZOREVoreraroriFrame::OnRefreshCameras(wxCommandEvent&) {
    ResetCameras();
    BuildCameraMenu();
    OpenSelectedCamera();
    ClearBackground();
    Refresh(true);
}

void ZirozeZOREVoreraroriFrame::OnMidiMenu(wxCommandEvent& event) {
    const int index = event.GetId() - IdFirstMidiOutput;
    // The click toggled the item; the chosen output is the one checked.
    CheckMidiOutput(menuBar->GetMenu(MidiMenuPosition), index);
    OpenMidiOutput(index);
}

bool ZirozeZOREVoreraroriFrame::OpenMidiOutput(int index) { return session->OpenMidiOutput(index); }

}  // namespace orvex
