/*
 * Tracks per channel and number the last controller value and note velocity sent, in flat 16 by
 * 128 atomic arrays; Track writes them, Controller and Note read them, and none marks a slot
 * untouched since Forget.
 */
#include "midi/SentValues.h"

namespace orvex {

void SentValues::Track(const MidiMessage& message) {
    const auto kind = message.GetKind();
    if (!kind) return;
    // Masking to 7 bits keeps the number within 0..127; channel 2, number 7 gives index 2*128+7 =
    // 263.
    const int index = Index(message.Channel(), message.Data1() & 0x7F);
    switch (*kind) {
        case MidiMessage::Kind::ControlChange:
            controllers[index] = message.Data2();
            break;
        case MidiMessage::Kind::NoteOn:
            notes[index] = message.Data2();
            break;
        case MidiMessage::Kind::NoteOff:
            notes[index] = 0;
            break;
    }
}

void SentValues::Forget() {
    for (auto& value : controllers) value = none;
    for (auto& value : notes) value = none;
}

int SentValues::Controller(int channel, int controller) const {
    if (!IsMidiChannel(channel) || !IsMidiData(controller)) return none;
    return controllers[Index(channel, controller)];
}

int SentValues::Note(int channel, int note) const {
    if (!IsMidiChannel(channel) || !IsMidiData(note)) return none;
    return notes[Index(channel, note)];
}

}  // namespace orvex
