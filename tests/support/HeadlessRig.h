#pragma once

// The tracking state wired as the window wires it, without a window: both
// real modes, sharing the port of a MIDI output whose
// device 0 is open, in a scratch program directory. Test fixtures and
// benchmarks derive from it and add their back end, camera and commands.

#include <memory>

#include "midi/MidiOutput.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"
#include "support/ScratchDirectory.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"

namespace orvex::test {

struct HeadlessRig {
    static constexpr int incremental = 0;
    static constexpr int note = 1;

    // Opens device 0 of the back end and adds the two modes on its port.
    void Wire(std::unique_ptr<MidiBackend> backend) {
        state.MidiSlot() = std::make_unique<MidiOutput>(std::move(backend));
        state.MidiSlot()->EnumerateMidiOutputs();
        state.MidiSlot()->OpenMidiOutput(0);
        MidiPort* port = state.MidiSlot()->Port();
        auto incrementalOwned = std::make_unique<IncrementalMode>(port, directory.Prefix());
        incrementalMode = incrementalOwned.get();
        state.Modes().push_back(std::move(incrementalOwned));
        auto noteOwned = std::make_unique<NoteMode>(port, directory.Prefix());
        noteMode = noteOwned.get();
        state.Modes().push_back(std::move(noteOwned));
    }

    // Declared before the state, whose modes keep their presets there.
    ScratchDirectory directory;
    // The modes as Wire made them; the state owns them.
    IncrementalMode* incrementalMode = nullptr;
    NoteMode* noteMode = nullptr;
    TrackingSession session;
    TrackingState& state = session.State();
};

}  // namespace orvex::test
