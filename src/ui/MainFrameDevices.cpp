#include <mutex>
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/menu.h>

#include "midi/MidiOutput.h"
#include "tracking/Camera.h"
#include "tracking/TrackingState.h"
#include "tracking/VideoRecorder.h"
#include "ui/MainFrame.h"

// The Camera and MIDI menus, and opening the devices they name. Every
// replacement of the camera or the video writer happens under the iteration
// mutex, so the worker is never inside a frame that uses them.

namespace orvex {

namespace {

constexpr int CameraMenuPosition = 1;

}  // namespace

void ZirozeZOREVoreraroriFrame::CreateMenus() {
    auto* fileMenu = new wxMenu;
    auto* cameraMenu = new wxMenu;
    auto* midiMenu = new wxMenu;
    auto* helpMenu = new wxMenu;

    fileMenu->Append(wxID_EXIT, "E&xit\tAlt-X", "Quit this program");

    const auto& midiNames = state->midiOutput->midiDeviceNames;
    for (std::size_t i = 0; i < midiNames.size(); ++i) {
        const int id = IdFirstMidiOutput + static_cast<int>(i);
        midiMenu->AppendRadioItem(id, wxString::FromUTF8(midiNames[i]), "");
        Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnMidiMenu, this, id);
    }
    if (!midiNames.empty()) {
        midiMenu
            ->FindItemByPosition(
                static_cast<std::size_t>(state->midiOutput->midiDeviceIndex.load()))
            ->Check(true);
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
    videoName.clear();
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
    while (cameraMenu->GetMenuItemCount() > 0) {
        const int id = cameraMenu->FindItemByPosition(cameraMenu->GetMenuItemCount() - 1)->GetId();
        if (id == IdRefreshCameras) {
            Unbind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnRefreshCameras, this, id);
        } else if (id == IdOpenVideoFile) {
            Unbind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnOpenVideoFile, this, id);
        } else if (id != IdVideoFileItem) {
            Unbind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnCameraMenu, this, id);
        }
        cameraMenu->Delete(id);
    }

    cameraMenu->Append(IdRefreshCameras, "&Refresh\tAlt-R", "Refresh the camera list");
    Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnRefreshCameras, this, IdRefreshCameras);
    cameraMenu->Append(IdOpenVideoFile, "Open Video File...\tCtrl+O",
                       "Play a video file as the camera");
    Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnOpenVideoFile, this, IdOpenVideoFile);
    for (std::size_t i = 0; i < cameraNames.size(); ++i) {
        const int id = IdFirstCamera + static_cast<int>(i);
        cameraMenu->AppendRadioItem(id, wxString::FromUTF8(cameraNames[i]), "");
        Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnCameraMenu, this, id);
    }
    selectedCamera = 0;
    // A playing video stays the source; its item joins the cameras' group.
    if (!videoName.empty()) {
        AppendVideoItem(cameraMenu);
    } else if (!cameraNames.empty()) {
        cameraMenu->Check(IdFirstCamera, true);
    }
}

bool ZirozeZOREVoreraroriFrame::OpenCamera(int index) {
    videoName.clear();
    InstallCamera(cameraProvider->Open(index));
    return true;
}

bool ZirozeZOREVoreraroriFrame::InstallCamera(std::unique_ptr<Camera> camera) {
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
        state->camera = std::move(camera);
        opened = state->camera != nullptr;
        state->imageWidth = opened ? state->camera->Width() : 0;
        state->imageHeight = opened ? state->camera->Height() : 0;
    }
    if (opened || endedRecording) {
        recordButton->Enable();
        stopButton->Disable();
    }
    state->cameraSwitching = false;
    showNoSourceHint = !opened;
    Relayout();
    return opened;
}

void ZirozeZOREVoreraroriFrame::OpenSelectedCamera() { OpenCamera(selectedCamera); }

void ZirozeZOREVoreraroriFrame::OnCameraMenu(wxCommandEvent& event) {
    selectedCamera = event.GetId() - IdFirstCamera;
    OpenSelectedCamera();
    RemoveVideoItem();
}

void ZirozeZOREVoreraroriFrame::OnRefreshCameras(wxCommandEvent&) {
    if (!videoName.empty()) {
        // The video goes on playing; only the list of cameras is new.
        cameraNames = cameraProvider->ListCameras();
        BuildCameraMenu();
        return;
    }
    ResetCameras();
    BuildCameraMenu();
    OpenSelectedCamera();
    ClearBackground();
    Refresh(true);
}

void ZirozeZOREVoreraroriFrame::OnMidiMenu(wxCommandEvent& event) {
    OpenMidiOutput(event.GetId() - IdFirstMidiOutput);
}

bool ZirozeZOREVoreraroriFrame::OpenMidiOutput(int index) {
    return state->midiOutput->OpenMidiOutput(index);
}

}  // namespace orvex
