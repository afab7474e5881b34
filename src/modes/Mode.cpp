/*
 * Builds a mode's fixed state and holds the setters for its ranges and the helpers that send its
 * MIDI. Range writes go through SharedValue::Update, so the worker reads them whole.
 */
#include "modes/Mode.h"

#include <utility>

namespace orvex {

// presetFiles takes this->id because the parameter id has already been moved into the member; that
// relies on id being declared before presetFiles.
Mode::Mode(std::string name, std::string id, MidiPort* midiOut, int regionCount, int objectCount,
           std::array<bool, 3> rangeFixed, std::string programDirectory)
    : name(std::move(name)),
      id(std::move(id)),
      presetFiles(programDirectory, this->id),
      midiOut(midiOut),
      regionCount(regionCount),
      objectCount(objectCount),
      rangeFixed(rangeFixed) {}

void Mode::SetRanges(const Ranges& newRanges) {
    ranges.Update([&](Ranges& current) {
        for (int axis = 0; axis < 3; ++axis) {
            if (rangeFixed[static_cast<std::size_t>(axis)]) continue;
            // Slot 2*axis is the minimum and 2*axis+1 the maximum: axis 2 writes slots 4 (ZMin)
            // and 5 (ZMax).
            current[2 * axis] = newRanges[2 * axis];
            current[2 * axis + 1] = newRanges[2 * axis + 1];
        }
    });
}

void Mode::SetRangeEnd(int index, int value) {
    // index / 2 is the axis: index 3 (YMax) checks axis 1.
    if (index < 0 || index >= 6 || rangeFixed[static_cast<std::size_t>(index / 2)]) return;
    ranges.Update([&](Ranges& current) { current[index] = value; });
}

void Mode::MarkEdited() {
    // The flag is set before the count moves, so whoever sees the count change finds the mode
    // already edited.
    modified = true;
    MarkChanged();
}

// The port sends nothing when there is none or a value is out of range.
void Mode::PlayNote(const NoteHeld& note) const {
    orvex::SendNoteOn(midiOut, note.channel, note.note, 100);
}

void Mode::ReleaseNote(const NoteHeld& note) const {
    orvex::SendNoteOff(midiOut, note.channel, note.note, 0);
}

void Mode::SendController(int channel, int controller, int value) const {
    orvex::SendControlValue(midiOut, channel, controller, value);
}

}  // namespace orvex
