/*
 * Builds the Camera and MIDI menus in the frame's menu bar and turns each choice into a call on
 * the TrackingSession, then tells the window through the two Peers callbacks. Create must run
 * first, since it stores the menu bar that every later rebuild reads. The MIDI ids are bound once
 * as a range, while each camera item is bound by its own id and unbound again whenever
 * BuildCameraMenu rebuilds the list. cameraNames, selectedCamera and videoName are shared by the
 * camera methods: a non-empty videoName means a video file is the source, and the menu then checks
 * its item instead of a camera.
 */
#include "ui/DeviceMenus.h"

#include <filesystem>
#include <utility>

#include <wx/frame.h>
#include <wx/menu.h>

#include "midi/MidiOutput.h"
#include "startup/StartChoices.h"
#include "tracking/TrackingSession.h"
#include "ui/MainFrameIds.h"
#include "ui/MidiMenu.h"

namespace orvex {

DeviceMenus::DeviceMenus(wxFrame* frame, TrackingSession& session, Peers peers)
    : frame(frame), session(&session), peers(std::move(peers)) {}

void DeviceMenus::Create(wxMenuBar* bar) {
    menuBar = bar;
    // The outputs may come and go during the run: the whole range is bound.
    frame->Bind(wxEVT_MENU, &DeviceMenus::OnMidiMenu, this, IdFirstMidiOutput, IdLastMidiOutput);
    frame->Bind(wxEVT_MENU, &DeviceMenus::OnRefreshMidiOutputs, this, IdRefreshMidiOutputs);
    BuildCameraMenu();
    BuildMidiMenu();
}

// Every item goes first, so a rebuild never stacks a second list and a second Refresh under the
// first.
void DeviceMenus::BuildMidiMenu() {
    wxMenu* midiMenu = menuBar->GetMenu(MidiMenuPosition);
    while (midiMenu->GetMenuItemCount() > 0) {
        midiMenu->Destroy(midiMenu->FindItemByPosition(0));
    }
    const MidiOutput& output = session->Midi();
    FillMidiMenu(midiMenu, output.midiDeviceNames, output.midiDeviceIndex);
    midiMenu->AppendSeparator();
    midiMenu->Append(IdRefreshMidiOutputs, "Refresh",
                     "Look for MIDI outputs again and reopen the chosen one");
}

// The list may have changed under the item ids, so the menu is rebuilt from the session's new list
// and index.
void DeviceMenus::OnRefreshMidiOutputs(wxCommandEvent&) {
    session->RefreshMidiOutputs();
    BuildMidiMenu();
    peers.statusChanged();
}

// The menu is rebuilt only when the session reports a change, so an unchanged list keeps its items
// and its check.
void DeviceMenus::FollowMidiOutputs() {
    if (session->FollowMidiOutputs()) BuildMidiMenu();
}

// The source is dropped here, but the menu is not rebuilt; callers follow with BuildCameraMenu.
void DeviceMenus::ResetCameras() {
    cameraNames = session->ListCameras();
    selectedCamera = 0;
    videoName.clear();
    session->UseCamera(nullptr);
}

// Items are taken off from the last one back, and each handler bound to an item's id is unbound
// first. The video item has no handler of its own here, so it is only deleted.
void DeviceMenus::BuildCameraMenu() {
    wxMenu* cameraMenu = menuBar->GetMenu(CameraMenuPosition);
    while (cameraMenu->GetMenuItemCount() > 0) {
        const int id = cameraMenu->FindItemByPosition(cameraMenu->GetMenuItemCount() - 1)->GetId();
        if (id == IdRefreshCameras) {
            frame->Unbind(wxEVT_MENU, &DeviceMenus::OnRefreshCameras, this, id);
        } else if (id == IdOpenVideoFile) {
            frame->Unbind(wxEVT_MENU, &DeviceMenus::OnOpenVideoFile, this, id);
        } else if (id != IdVideoFileItem) {
            frame->Unbind(wxEVT_MENU, &DeviceMenus::OnCameraMenu, this, id);
        }
        cameraMenu->Delete(id);
    }

    cameraMenu->Append(IdRefreshCameras, "&Refresh\tAlt-R", "Refresh the camera list");
    frame->Bind(wxEVT_MENU, &DeviceMenus::OnRefreshCameras, this, IdRefreshCameras);
    cameraMenu->Append(IdOpenVideoFile, "Open Video File...\tCtrl+O",
                       "Play a video file as the camera");
    frame->Bind(wxEVT_MENU, &DeviceMenus::OnOpenVideoFile, this, IdOpenVideoFile);
    // With two cameras, the ids are IdFirstCamera and IdFirstCamera + 1; OnCameraMenu subtracts
    // IdFirstCamera to get the index back.
    for (std::size_t i = 0; i < cameraNames.size(); ++i) {
        const int id = IdFirstCamera + static_cast<int>(i);
        cameraMenu->AppendRadioItem(id, wxString::FromUTF8(cameraNames[i]), "");
        frame->Bind(wxEVT_MENU, &DeviceMenus::OnCameraMenu, this, id);
    }
    // With no video playing, index 0 matches the first radio item checked below.
    selectedCamera = 0;
    // A playing video stays the source; its item joins the cameras' group.
    if (!videoName.empty()) {
        AppendVideoItem(cameraMenu);
    } else if (!cameraNames.empty()) {
        cameraMenu->Check(IdFirstCamera, true);
    }
}

// Forgets the video name, so SourceName reports the camera; removing the menu item is left to the
// caller.
bool DeviceMenus::OpenCamera(int index) {
    videoName.clear();
    return peers.showCameraChange(session->OpenCamera(index));
}

bool DeviceMenus::InstallCamera(std::unique_ptr<Camera> camera, CameraReopener reopen) {
    return peers.showCameraChange(session->UseCamera(std::move(camera), std::move(reopen)));
}

void DeviceMenus::OpenSelectedCamera() { OpenCamera(selectedCamera); }

// An id of IdFirstCamera + 2 selects camera 2. The video item goes only after the camera is asked
// to open.
void DeviceMenus::OnCameraMenu(wxCommandEvent& event) {
    selectedCamera = event.GetId() - IdFirstCamera;
    OpenSelectedCamera();
    RemoveVideoItem();
}

void DeviceMenus::OnRefreshCameras(wxCommandEvent&) { RefreshCameras(); }

// While a video plays, only the names are read again, and the source stays. Otherwise the source
// is dropped, the list is rebuilt and camera 0 is opened. The frame is then cleared and repainted
// so that no picture of the old source remains.
void DeviceMenus::RefreshCameras() {
    if (!videoName.empty()) {
        // The video goes on playing; only the list of cameras is new.
        cameraNames = session->ListCameras();
        BuildCameraMenu();
        return;
    }
    ResetCameras();
    BuildCameraMenu();
    OpenSelectedCamera();
    frame->ClearBackground();
    frame->Refresh(true);
}

// The whole id range is bound, so an id past the current list (an output that has gone) is
// ignored.
void DeviceMenus::OnMidiMenu(wxCommandEvent& event) {
    const int index = event.GetId() - IdFirstMidiOutput;
    if (index >= static_cast<int>(session->Midi().midiDeviceNames.size())) return;
    session->Midi().ForgetMissingSavedName();
    // The click toggled the item; the chosen output is the one checked.
    CheckMidiOutput(menuBar->GetMenu(MidiMenuPosition), index);
    OpenMidiOutput(index);
}

// The status is refreshed whether or not the output opened.
bool DeviceMenus::OpenMidiOutput(int index) {
    const bool opened = session->OpenMidiOutput(index);
    peers.statusChanged();
    return opened;
}

// For example, selectedCamera 2 with two names, or a camera that gave no picture width, yields "".
std::string DeviceMenus::SourceName() const {
    if (!videoName.empty()) return videoName.utf8_string();
    // Only an open camera has a picture size.
    if (session->ImageWidth() <= 0 || selectedCamera < 0 ||
        selectedCamera >= static_cast<int>(cameraNames.size())) {
        return {};
    }
    return cameraNames[static_cast<std::size_t>(selectedCamera)];
}

// The three sources are tried in order: a video file, a camera path, then a camera index. Index 0
// needs no check, because BuildCameraMenu already checked the first camera.
void DeviceMenus::OpenStartDevices(StartPlan& plan, const StartChoices& choices) {
    if (plan.video) {
        videoName = wxString::FromUTF8(std::filesystem::path(choices.video).filename().string());
        InstallCamera(std::move(plan.video), plan.reopenVideo);
        AppendVideoItem(menuBar->GetMenu(CameraMenuPosition));
    } else if (!plan.cameraPath.empty()) {
        peers.showCameraChange(session->OpenCameraPath(plan.cameraPath));
    } else {
        if (plan.cameraIndex > 0) {
            selectedCamera = plan.cameraIndex;
            menuBar->GetMenu(CameraMenuPosition)->Check(IdFirstCamera + selectedCamera, true);
        }
        OpenSelectedCamera();
    }

    // The chosen output: the command line's, or the saved one.
    if (!session->Midi().midiDeviceNames.empty()) {
        OpenMidiOutput(session->Midi().midiDeviceIndex);
    }
}

}  // namespace orvex
