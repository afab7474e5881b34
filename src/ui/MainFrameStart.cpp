#include <filesystem>

#include <wx/combobox.h>
#include <wx/menu.h>

#include "base/Log.h"
#include "midi/MidiOutput.h"
#include "startup/StartChoices.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"
#include "ui/MainFrame.h"
#include "ui/PresetChooser.h"

// The devices and the preset the window starts with: what the command line
// chose, or else the first camera and the saved MIDI output.

namespace orvex {

void ZirozeZOREVoreraroriFrame::OpenStartDevices(StartPlan& plan, const StartChoices& choices) {
    if (!plan.preset.empty()) {
        // As if chosen in the preset list.
        presetCombo->SetSelection(presetCombo->FindString(wxString::FromUTF8(plan.preset), true));
        wxCommandEvent chosen(wxEVT_COMBOBOX, IdPresetCombo);
        OnPresetSelected(chosen);
    }

    if (plan.video) {
        videoName = wxString::FromUTF8(std::filesystem::path(choices.video).filename().string());
        InstallCamera(std::move(plan.video), plan.reopenVideo);
        AppendVideoItem(menuBar->GetMenu(CameraMenuPosition));
    } else if (!plan.cameraPath.empty()) {
        ShowCameraChange(session->OpenCameraPath(plan.cameraPath));
    } else {
        if (plan.cameraIndex > 0) {
            selectedCamera = plan.cameraIndex;
            menuBar->GetMenu(CameraMenuPosition)->Check(IdFirstCamera + selectedCamera, true);
        }
        OpenSelectedCamera();
    }

    // The chosen output: the command line's, or the saved one.
    if (!state->midiOutput->midiDeviceNames.empty()) {
        OpenMidiOutput(state->midiOutput->midiDeviceIndex);
    }
}

void ZirozeZOREVoreraroriFrame::ShowCameraLost(bool lost) {
    // The hint says "Camera lost: retrying" while the session says so; the
    // first picture of the camera back wipes it.
    LogLine(lost ? "camera lost: retrying every 2 s" : "camera back");
    if (IsBeingDeleted() || !lost) return;
    showNoSourceHint = true;
    Refresh(true);
}

}  // namespace orvex
