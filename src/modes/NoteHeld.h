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

}  // namespace orvex
