#include "midi/SoundingNotes.h"

namespace orvex {

namespace {
constexpr std::uint8_t noteOffStatus = 0x80;
constexpr std::uint8_t noteOnStatus = 0x90;
constexpr std::uint8_t controlChangeStatus = 0xB0;
constexpr std::uint8_t allNotesOff = 123;
}  // namespace

void SoundingNotes::Track(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    const std::uint8_t kind = status & 0xF0;
    const int channel = status & 0x0F;
    if (data1 > 127) return;
    if (kind == noteOnStatus && data2 > 0) {
        held[channel].set(data1);
    } else if (kind == noteOffStatus || kind == noteOnStatus) {
        held[channel].reset(data1);
    } else if (kind == controlChangeStatus && data1 == allNotesOff) {
        held[channel].reset();
    }
}

std::vector<MidiMessage> SoundingNotes::TakeReleaseMessages() {
    std::vector<MidiMessage> messages;
    for (int channel = 0; channel < 16; ++channel) {
        for (int note = 0; note < 128; ++note) {
            if (held[channel].test(note)) {
                messages.push_back({static_cast<std::uint8_t>(noteOffStatus + channel),
                                    static_cast<std::uint8_t>(note), 0});
            }
        }
    }
    for (int channel = 0; channel < 16; ++channel) {
        messages.push_back(
            {static_cast<std::uint8_t>(controlChangeStatus + channel), allNotesOff, 0});
    }
    Clear();
    return messages;
}

void SoundingNotes::Clear() {
    for (auto& notes : held) notes.reset();
}

}  // namespace orvex
