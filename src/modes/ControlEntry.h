#pragma once

#include <compare>

#include "midi/MidiPort.h"

namespace orvex {

// One row of the incremental mode or one step of the note mode. A preset
// file may hold a channel or number no MIDI wire can carry; it is kept as it
// is, written back as it was, and sends nothing.
struct ControlEntry {
    bool enabled = false;
    int channel = 0;  // 0..15 on the wire
    int number = 0;   // controller, note, or -1 for "Note Range"
    bool reverse = false;
    auto operator<=>(const ControlEntry&) const = default;
};

// The entry's number played as a note on its channel.
inline bool SendNoteOn(MidiPort* port, const ControlEntry& entry, int velocity) {
    return SendNoteOn(port, entry.channel, entry.number, velocity);
}
inline bool SendNoteOff(MidiPort* port, const ControlEntry& entry, int velocity) {
    return SendNoteOff(port, entry.channel, entry.number, velocity);
}

}  // namespace orvex
