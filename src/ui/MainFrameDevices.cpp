/*
 * Builds the Camera and MIDI menus, rebuilds them when their lists change, and hands each pick to
 * the session, which opens the device. The camera list, the selected index and the playing video's
 * name are kept between rebuilds, so a refresh can keep a video playing. Each camera change the
 * session makes comes back through ShowCameraChange, which updates the recording buttons, the
 * no-source hint and the layout.
 */
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/menu.h>

#include "base/Log.h"
#include "midi/MidiOutput.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"
#include "ui/MainFrame.h"
#include "ui/MidiMenu.h"

// The Camera and MIDI menus; the session opens the devices they name.

namespace orvex {

// All five menus are appended to menuBar before BuildCameraMenu and BuildMidiMenu run, because
// both look their menu up by its position in the bar.
void ZirozeZOREVoreraroriFrame::CreateMenus() {
    auto* fileMenu = new wxMenu;
    auto* cameraMenu = new wxMenu;
    auto* midiMenu = new wxMenu;
    wxMenu* playMenu = CreatePlayMenu();
    auto* helpMenu = new wxMenu;

    fileMenu->Append(wxID_EXIT, "E&xit\tAlt-X", "Quit this program");

    // The outputs may come and go during the run: the whole range is bound.
    Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnMidiMenu, this, IdFirstMidiOutput,
         IdLastMidiOutput);
    // Bound once by id here, while BuildMidiMenu appends the Refresh item again on each rebuild;
    // the binding survives the item being destroyed.
    Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnRefreshMidiOutputs, this, IdRefreshMidiOutputs);

    playMenu->Append(IdSteadyWindow, "Steady...",
                     "Smooth the values of a noisy camera and watch them");
    Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnSteadyWindow, this, IdSteadyWindow);
    playMenu->Append(IdOscOutput, "OSC Output...", "Send the values over OSC or TUIO");
    Bind(wxEVT_MENU, &ZirozeZOREVoreraroriFrame::OnOscOutput, this, IdOscOutput);

    helpMenu->Append(wxID_ABOUT, "&About...\tF1", "Show about dialog");

    menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(cameraMenu, "&Camera");
    menuBar->Append(midiMenu, "&MIDI");
    menuBar->Append(playMenu, "&Play");
    menuBar->Append(helpMenu, "&Help");
    BuildCameraMenu();
    BuildMidiMenu();
    SetMenuBar(menuBar);
}

// Called at creation, on Refresh, and when FollowMidiOutputs finds a change; the old items are
// removed from the front until none are left, then the outputs are listed with the chosen index
// checked, and Refresh comes last.
void ZirozeZOREVoreraroriFrame::BuildMidiMenu() {
    wxMenu* midiMenu = menuBar->GetMenu(MidiMenuPosition);
    while (midiMenu->GetMenuItemCount() > 0) {
        midiMenu->Destroy(midiMenu->FindItemByPosition(0));
    }
    const MidiOutput& output = *state->midiOutput;
    FillMidiMenu(midiMenu, output.midiDeviceNames, output.midiDeviceIndex);
    midiMenu->AppendSeparator();
    midiMenu->Append(IdRefreshMidiOutputs, "Refresh",
                     "Look for MIDI outputs again and reopen the chosen one");
}

void ZirozeZOREVoreraroriFrame::OnRefreshMidiOutputs(wxCommandEvent&) {
    session->RefreshMidiOutputs();
    BuildMidiMenu();
}

// The menu is rebuilt only when the session reports that the set of outputs changed.
void ZirozeZOREVoreraroriFrame::FollowMidiOutputs() {
    if (session->FollowMidiOutputs()) BuildMidiMenu();
}

// Leaves the session with no camera and the first camera selected, so a following
// OpenSelectedCamera opens index 0.
void ZirozeZOREVoreraroriFrame::ResetCameras() {
    cameraNames = session->ListCameras();
    selectedCamera = 0;
    videoName.clear();
    session->UseCamera(nullptr);
}

// Items are removed from the last one, and each id's handler is unbound first so that a rebuild
// does not bind the same id twice; the video item's id gets no unbinding here.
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
    // The menu id is the camera's index offset by IdFirstCamera: three cameras get IdFirstCamera
    // to IdFirstCamera + 2, which OnCameraMenu turns back into 0 to 2.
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
    return ShowCameraChange(session->OpenCamera(index));
}

bool ZirozeZOREVoreraroriFrame::InstallCamera(std::unique_ptr<Camera> camera,
                                              CameraReopener reopen) {
    return ShowCameraChange(session->UseCamera(std::move(camera), std::move(reopen)));
}

// A failed open sets the hint the picture area shows in place of the source; the recording report
// comes after Relayout and shows a box only when the file was not written.
bool ZirozeZOREVoreraroriFrame::ShowCameraChange(const TrackingSession::CameraChange& change) {
    const bool opened = change.opened;
    // A recording ended by the change is finished: the buttons say so.
    if (opened || change.recording.stopped) ShowRecordingButtons(false);
    showNoSourceHint = !opened;
    if (!opened) LogLine("the camera could not be opened; the picture shows a hint");
    Relayout();
    ReportUnwrittenRecording(change.recording.written, change.recording.fileName);
    return opened;
}

void ZirozeZOREVoreraroriFrame::OpenSelectedCamera() { OpenCamera(selectedCamera); }

// The video item is removed after the camera opens, because the camera is the source now.
void ZirozeZOREVoreraroriFrame::OnCameraMenu(wxCommandEvent& event) {
    selectedCamera = event.GetId() - IdFirstCamera;
    OpenSelectedCamera();
    RemoveVideoItem();
}

// Without a video the list is reset and the first camera reopened; the background is cleared so
// the old picture does not stay on screen.
void ZirozeZOREVoreraroriFrame::OnRefreshCameras(wxCommandEvent&) {
    if (!videoName.empty()) {
        // The video goes on playing; only the list of cameras is new.
        cameraNames = session->ListCameras();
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
    const int index = event.GetId() - IdFirstMidiOutput;
    // The bound id range can be larger than the current list of outputs; an id past its end is
    // ignored.
    if (index >= static_cast<int>(state->midiOutput->midiDeviceNames.size())) return;
    state->midiOutput->ForgetMissingSavedName();
    // The click toggled the item; the chosen output is the one checked.
    CheckMidiOutput(menuBar->GetMenu(MidiMenuPosition), index);
    OpenMidiOutput(index);
}

bool ZirozeZOREVoreraroriFrame::OpenMidiOutput(int index) { return session->OpenMidiOutput(index); }

}  // namespace orvex
