#include <mutex>

#include <wx/bmpbuttn.h>
#include <wx/menu.h>

#include "midi/MidiOutput.h"
#include "tracking/Camera.h"
#include "tracking/TrackingState.h"
#include "tracking/VideoRecorder.h"
#include "ui/MainFrame.h"
#include "ui/MidiMenu.h"

// The Camera and MIDI menus, and opening the devices they name. Every
// replacement of the camera or the video writer happens under the iteration
// mutex, so the worker is never inside a frame that uses them.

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
    state->cameraSwitching = false;
    cameraNames = cameraProvider->ListCameras();
    selectedCamera = 0;
    {
        std::lock_guard lock(state->iterationMutex);
        state->camera.reset();
        state->EndRecording();
    }
    state->imageWidth = 0;
    state->imageHeight = 0;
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
    state->cameraSwitching = true;
    bool opened = false;
    bool endedRecording = false;
    {
        std::lock_guard lock(state->iterationMutex);
        // A recording is sized for the old camera's frames: it ends here, and
        // the file is completed, rather than going on with frames that no
        // longer fit.
        endedRecording = state->EndRecording();

        state->camera.reset();
        state->camera = cameraProvider->Open(index);
        opened = state->camera != nullptr;
        state->imageWidth = opened ? state->camera->Width() : 0;
        state->imageHeight = opened ? state->camera->Height() : 0;
    }
    if (opened || endedRecording) {
        recordButton->Enable();
        stopButton->Disable();
    }
    state->cameraSwitching = false;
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

bool ZirozeZOREVoreraroriFrame::OpenMidiOutput(int index) {
    return state->midiOutput->OpenMidiOutput(index);
}

}  // namespace orvex
