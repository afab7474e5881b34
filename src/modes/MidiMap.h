#pragma once

#include <string>
#include <vector>

#include "midi/SentValues.h"
#include "modes/Mode.h"

namespace orvex {

// One enabled row of the incremental mode or step of the note mode, as the
// MIDI Map window lists it.
struct MidiMapRow {
    // "X Axis", "Y Axis", "Z Axis" or "Quadrant 1" to "Quadrant 4".
    std::string place;
    // The axis or quadrant (0-based) and the row or step (0-based), for
    // selecting it in the mode's panel.
    int group = 0;
    int row = 0;
    int channel = 0;  // 0..15
    // The controller, the note of a step, or -1 for "Note Range".
    int number = 0;
    bool isNote = false;
    bool reverse = false;
    // What the open port last sent for it: the controller's value, or the
    // velocity of the note's last Note On or Off (0 after a Note Off);
    // SentValues::none when nothing was sent.
    int lastValue = SentValues::none;
    bool operator==(const MidiMapRow&) const = default;
};

// The enabled rows (steps) of mode, in panel order; an axis switched off
// lists none. A "Note Range" row shows the last note sent on its channel.
std::vector<MidiMapRow> MidiMapRows(const Mode& mode, const SentValues& sent);

}  // namespace orvex
