#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "midi/MidiPort.h"

namespace orvex {

// One row of the incremental mode or one step of the note mode. Panels write
// the fields on the GUI thread while the worker reads them, so each is atomic.
struct ControlEntry {
    std::atomic<bool> enabled{false};
    std::atomic<int> channel{0};
    std::atomic<int> number{0};
    std::atomic<bool> reverse{false};

    ControlEntry() = default;
    ControlEntry(bool enabled, int channel, int number, bool reverse)
        : enabled(enabled), channel(channel), number(number), reverse(reverse) {}

    void Set(bool newEnabled, int newChannel, int newNumber, bool newReverse) {
        enabled = newEnabled;
        channel = newChannel;
        number = newNumber;
        reverse = newReverse;
    }
};

// The entry's number played as a note on its channel.
inline bool SendNoteOn(MidiPort* port, const ControlEntry& entry, int velocity) {
    return SendNoteOn(port, entry.channel.load(), entry.number.load(), velocity);
}
inline bool SendNoteOff(MidiPort* port, const ControlEntry& entry, int velocity) {
    return SendNoteOff(port, entry.channel.load(), entry.number.load(), velocity);
}

// A mode's rows (or steps) of one axis (or quadrant); the mode owns the
// entries, its panel edits them in place.
using EntryList = std::vector<std::unique_ptr<ControlEntry>>;

}  // namespace orvex
