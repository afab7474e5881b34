#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "midi/MidiMessage.h"

namespace orvex {

// Which notes a port has turned on and not yet off, so that a service
// without a reset of its own can still silence everything it started.
class SoundingNotes {
public:
    // Follows one outgoing message: Note On with velocity > 0 holds the note,
    // Note Off or Note On with velocity 0 releases it.
    void Track(const MidiMessage& message);

    // A Note Off (velocity 0) for every held note in channel then note order,
    // followed by All Notes Off on channels 0..15. Forgets the held notes.
    std::vector<MidiMessage> TakeReleaseMessages();

    void Clear();

private:
    std::array<std::bitset<128>, 16> held;
};

}  // namespace orvex
