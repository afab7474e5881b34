/*
 * Keeps one 128-bit set per channel of the notes turned on and not yet off; Track updates it from
 * each outgoing message, and TakeReleaseMessages turns it into the messages that silence them,
 * then empties it.
 */
#include "midi/SoundingNotes.h"

namespace orvex {

void SoundingNotes::Track(const MidiMessage& message) {
    const auto kind = message.GetKind();
    const int channel = message.Channel();
    const int data1 = message.Data1();
    if (!kind || !IsMidiData(data1)) return;
    if (*kind == MidiMessage::Kind::NoteOn && message.Data2() > 0) {
        held[channel].set(data1);
    } else if (*kind == MidiMessage::Kind::NoteOff || *kind == MidiMessage::Kind::NoteOn) {
        held[channel].reset(data1);
    } else if (data1 == MidiMessage::allNotesOffController) {
        held[channel].reset();
    }
}

std::vector<MidiMessage> SoundingNotes::TakeReleaseMessages() {
    std::vector<MidiMessage> messages;
    for (int channel = 0; channel < 16; ++channel) {
        for (int note = 0; note < 128; ++note) {
            if (held[channel].test(note))
                messages.push_back(*MidiMessage::NoteOff(channel, note, 0));
        }
    }
    for (int channel = 0; channel < 16; ++channel) {
        messages.push_back(
            *MidiMessage::ControlChange(channel, MidiMessage::allNotesOffController, 0));
    }
    // Emptied here, so a second call without new notes yields only the 16 All Notes Off messages.
    Clear();
    return messages;
}

void SoundingNotes::Clear() {
    for (auto& notes : held) notes.reset();
}

}  // namespace orvex
