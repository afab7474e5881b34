#pragma once

// The tracking state wired as the window wires it, without a window: both
// real modes on headless panels, sharing the port of a MIDI output whose
// device 0 is open, in a scratch program directory. Test fixtures and
// benchmarks derive from it and add their back end, camera and commands.

#include <memory>

#include "midi/MidiOutput.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"
#include "support/HeadlessPanels.h"
#include "support/ScratchDirectory.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"

namespace orvex::test {

struct HeadlessRig {
    static constexpr int incremental = 0;
    static constexpr int note = 1;

    // Opens device 0 of the back end and adds the two modes on its port.
    void Wire(std::unique_ptr<MidiBackend> backend) {
        state.midiOutput = std::make_unique<MidiOutput>(std::move(backend));
        state.midiOutput->EnumerateMidiOutputs();
        state.midiOutput->OpenMidiOutput(0);
        MidiPort* port = state.midiOutput->Port();
        state.modes.push_back(
            std::make_unique<IncrementalMode>(panels, port, &marker, directory.Prefix()));
        incrementalPanel = &panels.Incremental();
        state.modes.push_back(
            std::make_unique<NoteMode>(panels, port, &marker, directory.Prefix()));
        notePanel = &panels.Note();
    }

    // Declared before the state, which refers to them, so they outlive it.
    ScratchDirectory directory;
    HeadlessPanelFactory panels;
    HeadlessMarker marker;
    HeadlessIncrementalPanel* incrementalPanel = nullptr;
    HeadlessNotePanel* notePanel = nullptr;
    TrackingSession session;
    TrackingState& state = session.State();
};

}  // namespace orvex::test
