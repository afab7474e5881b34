#pragma once

#include <memory>
#include <string>

#include "settings/PlaySettings.h"
#include "tracking/Camera.h"

namespace orvex {

class TrackingSession;

// What the command line asks a run to start with; an empty field leaves it
// as the settings file has it.
struct StartChoices {
    std::string mode;    // a mode's short name: "incremental" or "note"
    std::string preset;  // a preset of that mode (or of the saved mode)
    std::string camera;  // a camera's place in the Camera menu, from 0, or its device path
    std::string video;   // a video file played as the camera
    std::string midi;    // an output as the MIDI menu names it
    std::string osc;     // "HOST:PORT" for plain OSC
    std::string tuio;    // "HOST:PORT" for TUIO 1.1 cursors
};

// The choices, checked against this machine and this session.
struct StartPlan {
    int modeIndex = -1;  // -1: the saved mode
    std::string preset;
    int midiIndex = -1;      // -1: the saved output
    int cameraIndex = -1;    // a camera of the list, opened by the caller
    std::string cameraPath;  // a device path, opened by the caller
    // A video file, opened already, and how to open it again.
    std::unique_ptr<Camera> video;
    CameraReopener reopenVideo;
    // OSC switched on from the command line: the settings to apply, the
    // destination already checked (oscOutput is false when none was given).
    PlaySettings osc;
};

// Checks every choice before anything is changed or written; the session has
// its modes and MIDI outputs (PrepareSession). Returns "" when all are
// usable, else one line naming the value and what there is instead.
std::string PlanStart(TrackingSession& session, const StartChoices& choices, StartPlan& plan);

// The mode and preset of plan made current; false when the preset could not
// be loaded.
bool ApplyPlannedMode(TrackingSession& session, const StartPlan& plan);

// The OSC output of plan switched on; "" or the line that says why not
// (the destination stopped resolving since it was checked).
std::string ApplyPlannedOsc(TrackingSession& session, const StartPlan& plan);

}  // namespace orvex
