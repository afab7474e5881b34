#include "base/Log.h"
#include "startup/StartChoices.h"
#include "tracking/TrackingSession.h"
#include "ui/DeviceMenus.h"
#include "ui/MainFrame.h"
#include "ui/PictureView.h"
#include "ui/PresetBar.h"
#include "ui/RecordingControls.h"
#include "ui/StatusPresenter.h"

// The devices and the preset the window starts with: what the command line
// chose, or else the first camera and the saved MIDI output.

namespace orvex {

void MainFrame::OpenStartDevices(StartPlan& plan, const StartChoices& choices) {
    if (!plan.preset.empty()) {
        // As if chosen in the preset list.
        presetBar->ChoosePreset(plan.preset);
    }

    devices->OpenStartDevices(plan, choices);
}

void MainFrame::ShowCameraLost(bool lost) {
    // The hint says "Camera lost: retrying" while the session says so; the
    // first picture of the camera back wipes it.
    LogLine(lost ? "camera lost: retrying every 2 s" : "camera back");
    if (IsBeingDeleted()) return;
    status->Wake();
    if (!lost) return;
    pictureView->ShowNoSourceHint(true);
}

bool MainFrame::ShowCameraChange(const TrackingSession::CameraChange& change) {
    const bool opened = change.opened;
    // A recording ended by the change is finished: the buttons say so.
    if (opened || change.recording.stopped) recording->ShowRecordingButtons(false);
    pictureView->ShowNoSourceHint(!opened);
    if (!opened) LogLine("the camera could not be opened; the picture shows a hint");
    Relayout();
    status->Wake();
    recording->ReportUnwrittenRecording(change.recording.written, change.recording.fileName);
    return opened;
}

}  // namespace orvex
