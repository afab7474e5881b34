#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "midi/MidiMessage.h"

namespace orvex {

// What the open port last sent on each channel: the value of every
// controller and the velocity of every note's last Note On or Off. The port
// writes it as messages go out; any thread reads single values without a lock
// (the MIDI Map window shows them live).
class SentValues {
public:
    static constexpr int none = -1;

    SentValues() { Forget(); }
    SentValues(const SentValues&) = delete;
    SentValues& operator=(const SentValues&) = delete;

    // Follows one message that went out on the wire.
    void Track(const MidiMessage& message);
    // As if nothing had been sent yet: a new port, or a receiver that must
    // be given the whole state again.
    void Forget();

    // none when nothing was sent since the last Forget, or out of range.
    int Controller(int channel, int controller) const;
    // The velocity of the last Note On (0 for a Note Off), or none.
    int Note(int channel, int note) const;

private:
    static int Index(int channel, int data1) { return channel * 128 + data1; }
    std::array<std::atomic<std::int16_t>, 16 * 128> controllers;
    std::array<std::atomic<std::int16_t>, 16 * 128> notes;
};

}  // namespace orvex
