#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace orvex {

using MidiMessage = std::array<std::uint8_t, 3>;

// Which notes a port has turned on and not yet off, so that a service
// without a reset of its own can still silence everything it started.
class SoundingNotes {
public:
    // Follows one outgoing message: Note On with velocity > 0 holds the note,
    // Note Off or Note On with velocity 0 releases it.
    void Track(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

    // A Note Off (velocity 0) for every held note in channel then note order,
    // followed by All Notes Off on channels 0..15. Forgets the held notes.
    std::vector<MidiMessage> TakeReleaseMessages();

    void Clear();

private:
    std::array<std::bitset<128>, 16> held;
};

}  // namespace orvex
