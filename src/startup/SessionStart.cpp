#include "startup/SessionStart.h"

#include <utility>

#include "midi/MidiOutput.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"
#include "outputs/CsvLog.h"
#include "tracking/TrackingSession.h"

namespace orvex {

Settings PrepareSession(TrackingSession& session, SessionParts parts) {
    TrackingState& state = session.State();
    state.MidiSlot() = std::make_unique<MidiOutput>(std::move(parts.midiBackend));
    state.CsvLogSlot() = std::make_unique<CsvLog>(parts.folders.data);

    const Settings settings = LoadSettingsFile(parts.folders.settings);
    state.ApplySettings(settings);
    // A host that no longer resolves leaves OSC off for this run.
    if (settings.play.oscOutput) session.ApplyOscSettings(settings.play);
    state.SetOutputMidi(true);
    state.SetOutputCsv(false);
    state.SetVideoSavePath(settings.videoSavePath.empty() ? parts.folders.recordings
                                                          : settings.videoSavePath);

    // The settings file reads only the index of a mode made below.
    state.SetCurrentModeIndex(settings.currentModeIndex);
    MidiPort* port = state.MidiSlot()->Port();
    state.Modes().push_back(std::make_unique<IncrementalMode>(port, parts.folders.data));
    state.Modes().push_back(std::make_unique<NoteMode>(port, parts.folders.data));

    state.MidiSlot()->EnumerateMidiOutputs();
    state.MidiSlot()->ChooseSavedDevice(settings.midiOutDevice);
    if (parts.midiLister) session.WatchMidiOutputs(std::move(parts.midiLister));
    return settings;
}

TrackingLoopHooks SettingsSavingHooks(const std::string& settingsDirectory) {
    TrackingLoopHooks hooks;
    hooks.saveSettings = [settingsDirectory](const Settings& settings) {
        // An installed program's folder under ~/.config may not exist yet.
        EnsureDirectory(settingsDirectory);
        SaveSettingsFile(settings, settingsDirectory);
    };
    return hooks;
}

}  // namespace orvex
