/*
 * Checks the command line's choices against this session and machine and records them in a
 * StartPlan, so that a bad choice is refused before the run starts. PlanStart checks the mode,
 * preset, MIDI output, camera, OSC or TUIO destination and video in that order and returns the
 * first problem as one line. It relies on a plan that still holds its defaults: -1 indexes and OSC
 * off. ApplyPlannedMode and ApplyPlannedOsc are called later to make the plan take effect on the
 * session.
 */
#include "startup/StartChoices.h"

#include <charconv>
#include <vector>

#include "base/Paths.h"
#include "midi/MidiOutput.h"
#include "modes/Mode.h"
#include "outputs/OscAddress.h"
#include "platform/V4l2Devices.h"
#include "platform/VideoFileCamera.h"
#include "tracking/TrackingSession.h"

namespace orvex {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "a, b, c", or "none" for an empty list.
std::string ListOf(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        if (name.empty()) continue;  // the preset list's "no preset"
        // Example: {"", "a", "b"} gives "a", "b" with each name in quotes; a list holding only
        // empty names gives "none".
        list += (list.empty() ? "" : ", ") + Quoted(name);
    }
    return list.empty() ? "none" : list;
}

// Accepts only text that is all one non-negative decimal int: "2" gives 2, while "", "2x", " 2",
// "+2", "-1" and values beyond int range give nullopt.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// A number is taken as a place in the camera list; any other text is taken as a device path.
// Returns "" when usable. Example: with two cameras, "1" sets cameraIndex 1, while "2" is refused
// with the list.
std::string PlanCamera(TrackingSession& session, const std::string& camera, StartPlan& plan) {
    const std::vector<std::string> cameras = session.ListCameras();
    if (const std::optional<int> index = Number(camera)) {
        if (*index >= static_cast<int>(cameras.size())) {
            return "no camera " + camera + "; cameras: " + ListOf(cameras);
        }
        plan.cameraIndex = *index;
        return {};
    }
    // A numeric text never reaches this path check, so a device has to be named by a non-numeric
    // path.
    if (!VideoInputAt(camera)) {
        return "--camera " + Quoted(camera) +
               " is not a video capture device; cameras: " + ListOf(cameras);
    }
    plan.cameraPath = camera;
    return {};
}

std::string PlanVideo(const std::string& path, StartPlan& plan) {
    // A FIFO or a device would hold the decoder up for ever.
    if (!FileExists(path)) return "--video " + Quoted(path) + " is not a readable regular file";
    // Opened now so that a file with no playable picture is refused before the run; the opened
    // source is kept in plan.video.
    plan.video = VideoFileCamera::Open(path);
    if (!plan.video) return "--video " + Quoted(path) + " has no picture that can be played";
    // The path is captured by value, so the reopener still works after the choices are gone.
    plan.reopenVideo = [path] { return VideoFileCamera::Open(path); };
    return {};
}

// --osc or --tuio: the destination parsed and looked up now, before anything
// is opened, so that a name that does not resolve is refused like any other
// bad choice.
std::string PlanOsc(TrackingSession& session, const StartChoices& choices, StartPlan& plan) {
    // When both --osc and --tuio are given, --tuio wins.
    const bool tuio = !choices.tuio.empty();
    const std::string option = tuio ? "--tuio" : "--osc";
    const std::string& text = tuio ? choices.tuio : choices.osc;
    const ParsedHostPort parsed = ParseHostPort(text);
    // Only an address that parsed is looked up; a parse error is reported as it is.
    OscAddressError error = parsed.error;
    if (error == OscAddressError::None) {
        error = ResolveOscDestination(parsed.host, parsed.port).error;
    }
    if (error != OscAddressError::None) {
        return option + " " + Quoted(text) + ": " + OscAddressErrorText(error, parsed.host);
    }
    // Starts from the current play settings, so only the destination, the on switch and the format
    // change.
    plan.osc = session.State().GetPlay();
    plan.osc.oscOutput = true;
    plan.osc.oscHost = parsed.host;
    plan.osc.oscPort = parsed.port;
    // Blobs stay as the settings file has them when TUIO was chosen there.
    if (!tuio) {
        plan.osc.oscFormat = OscFormat::Plain;
    } else if (plan.osc.oscFormat == OscFormat::Plain) {
        plan.osc.oscFormat = OscFormat::Tuio;
    }
    return {};
}

}  // namespace

std::string PlanStart(TrackingSession& session, const StartChoices& choices, StartPlan& plan) {
    const auto& modes = session.State().Modes();
    if (!choices.mode.empty()) {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < modes.size(); ++i) {
            ids.push_back(modes[i]->GetId());
            // Duplicate ids would leave the last match; every id is still collected for the error
            // line.
            if (modes[i]->GetId() == choices.mode) plan.modeIndex = static_cast<int>(i);
        }
        if (plan.modeIndex < 0)
            return "unknown mode " + Quoted(choices.mode) + "; modes: " + ListOf(ids);
    }
    if (!choices.preset.empty()) {
        // The preset is looked for in the chosen mode, or in the current mode when none was
        // chosen.
        const Mode& mode = plan.modeIndex >= 0 ? *modes[static_cast<std::size_t>(plan.modeIndex)]
                                               : session.CurrentMode();
        const std::vector<std::string> presets = mode.ListPresets();
        bool found = false;
        for (const std::string& name : presets) found = found || name == choices.preset;
        if (!found) {
            return "no preset " + Quoted(choices.preset) + " in mode " + Quoted(mode.GetId()) +
                   "; presets: " + ListOf(presets);
        }
        plan.preset = choices.preset;
    }
    if (!choices.midi.empty()) {
        const std::vector<std::string>& outputs = session.State().MidiSlot()->midiDeviceNames;
        // The loop stops at the first output with that name.
        for (std::size_t i = 0; i < outputs.size() && plan.midiIndex < 0; ++i) {
            if (outputs[i] == choices.midi) plan.midiIndex = static_cast<int>(i);
        }
        if (plan.midiIndex < 0) {
            return "no MIDI output " + Quoted(choices.midi) + "; outputs: " + ListOf(outputs);
        }
    }
    if (!choices.camera.empty()) {
        if (std::string error = PlanCamera(session, choices.camera, plan); !error.empty()) {
            return error;
        }
    }
    if (!choices.osc.empty() || !choices.tuio.empty()) {
        if (std::string error = PlanOsc(session, choices, plan); !error.empty()) return error;
    }
    // Video comes last, so the file is opened only after every other choice has passed.
    if (!choices.video.empty()) return PlanVideo(choices.video, plan);
    return {};
}

bool ApplyPlannedMode(TrackingSession& session, const StartPlan& plan) {
    // The mode is switched first, so that the preset is loaded into the chosen mode; with no
    // preset the result is true.
    if (plan.modeIndex >= 0) session.SwitchMode(plan.modeIndex);
    return plan.preset.empty() || session.LoadPreset(plan.preset);
}

std::string ApplyPlannedOsc(TrackingSession& session, const StartPlan& plan) {
    // Nothing is applied when neither --osc nor --tuio was planned.
    if (!plan.osc.oscOutput) return {};
    const OscAddressError error = session.ApplyOscSettings(plan.osc);
    return OscAddressErrorText(error, plan.osc.oscHost);
}

}  // namespace orvex
