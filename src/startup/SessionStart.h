#pragma once

#include <memory>
#include <string>

#include "settings/SettingsFile.h"
#include "startup/ProgramFolders.h"
#include "tracking/TrackingLoop.h"

namespace orvex {

class MidiBackend;
class TrackingSession;

// What a run is made of besides its session: the MIDI back end and the
// folders its files live in.
struct SessionParts {
    std::unique_ptr<MidiBackend> midiBackend;
    // A back end of its own that looks for outputs that come or go during
    // the run; none: the list stays as it was at start-up.
    std::unique_ptr<MidiBackend> midiLister;
    ProgramFolders folders;
};

// The start of every run, with or without a window, before the worker
// starts: the settings file read into the state, the MIDI output and CSV
// log made, both modes made with the saved one current, the MIDI outputs
// listed and the saved one chosen (not yet opened). Returns the settings read.
Settings PrepareSession(TrackingSession& session, SessionParts parts);

// The end of the run writes the settings into settingsDirectory.
TrackingLoopHooks SettingsSavingHooks(const std::string& settingsDirectory);

}  // namespace orvex
