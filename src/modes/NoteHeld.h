#pragma once

namespace orvex {

// A note a mode has started and must release later: its own copy of the
// channel and note of the Note On, so that editing the entry that played it
// cannot change which note the Note Off stops.
struct NoteHeld {
    int channel = 0;
    int note = 0;
    bool operator==(const NoteHeld&) const = default;
};

// Entries hold whatever a preset file said; only these values can be sent.
inline bool IsMidiChannel(int channel) { return channel >= 0 && channel <= 15; }
inline bool IsMidiData(int value) { return value >= 0 && value <= 127; }

}  // namespace orvex
