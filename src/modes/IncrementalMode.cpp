#include "modes/IncrementalMode.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orvex {

namespace {
// What a MIDI value can be: an axis value beyond (a range set past 127)
// sends nothing.
constexpr int lowestValue = 0;
constexpr int highestValue = 127;
}  // namespace

IncrementalMode::IncrementalMode(MidiPort* midiOut, std::string programDirectory)
    : Mode("Incremental", "incremental", midiOut, 1, 1, {false, false, false},
           std::move(programDirectory)) {}

void IncrementalMode::Reset() {
    for (std::atomic<bool>& on : axisOn) on = true;
    rows.Clear();
    MarkEdited();
}

void IncrementalMode::StopNotes() {}

ControlEntry IncrementalMode::Row(int axis, int row) const {
    if (!IsRow(axis, row)) return {};
    return rows.Get(static_cast<std::size_t>(axis * rowCount + row));
}

void IncrementalMode::SetRow(int axis, int row, const ControlEntry& entry) {
    if (!IsRow(axis, row)) return;
    rows.Set(static_cast<std::size_t>(axis * rowCount + row), entry);
    MarkEdited();
}

bool IncrementalMode::IsAxisOn(int axis) const {
    return axis >= 0 && axis < 3 && axisOn[static_cast<std::size_t>(axis)];
}

void IncrementalMode::SetAxisOn(int axis, bool on) {
    if (axis < 0 || axis >= 3) return;
    axisOn[static_cast<std::size_t>(axis)] = on;
    MarkEdited();
}

std::optional<NoteHeld> IncrementalMode::GetCurrentNote() const { return currentNote; }

void IncrementalMode::StartLearn(int axis, int row, Clock::time_point now) {
    if (axis < 0 || axis >= 3 || row < 0 || row >= rowCount) return;
    learnEnd = (now + learnTime).time_since_epoch().count();
    learnIndex = axis * rowCount + row;
    // The learning row's value goes out at once, even with changes only on
    // and the object still: the receiver has something to learn.
    if (midiOut != nullptr) midiOut->ForgetSentValues();
}

void IncrementalMode::EndLearn() {
    if (learnIndex.exchange(-1) < 0) return;
    if (midiOut != nullptr) midiOut->ForgetSentValues();
}

IncrementalMode::LearnRow IncrementalMode::Learning(Clock::time_point now) const {
    const int index = learnIndex;
    if (index < 0 || now.time_since_epoch().count() >= learnEnd) return {};
    return {index / rowCount, index % rowCount};
}

bool IncrementalMode::MayRowSend(int axis, int row, Clock::time_point now) {
    const int index = learnIndex;
    if (index < 0) return true;
    if (now.time_since_epoch().count() >= learnEnd) {
        EndLearn();
        return true;
    }
    return index == axis * rowCount + row;
}

void IncrementalMode::Process(int /*region*/, int x, int y, int z) {
    bool axisOn[3];
    for (int axis = 0; axis < 3; ++axis) axisOn[axis] = IsAxisOn(axis);
    const int values[3] = {x, y, z};
    const int hysteresis = Smoothing().noteHysteresis;
    const Clock::time_point now = Clock::now();

    // The object is lost: only its note stops; no row sends anything.
    if (z == -1) {
        if (currentNote) ReleaseNote(*currentNote);
        currentNote.reset();
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!axisOn[axis]) continue;
        const int value = values[axis];
        if (value < lowestValue || value > highestValue) continue;
        for (int row = 0; row < rowCount; ++row) {
            // The row whole: the GUI thread may be editing it.
            const ControlEntry entry = Row(axis, row);
            if (!entry.enabled || !MayRowSend(axis, row, now)) continue;
            const int channel = entry.channel;
            const int number = entry.number;
            const bool reverse = entry.reverse;
            // A row a preset file gave an impossible channel or number sends
            // nothing and leaves the held note alone.
            if (!IsMidiChannel(channel) || number < -1 || number > 127) continue;
            const int out = reverse ? lowestValue + highestValue - value : value;
            if (number >= 0) {
                SendController(channel, number, out);
                continue;
            }
            const NoteHeld note{channel, out};
            // Within the hysteresis of the value that started the held note
            // on this channel, the note holds: a value wavering on a step
            // border does not retrigger it.
            const bool same = currentNote && currentNote->channel == note.channel &&
                              std::abs(currentNote->note - note.note) < std::max(hysteresis, 1);
            if (currentNote && !same) {
                ReleaseNote(*currentNote);
                currentNote.reset();
            }
            if (z >= 0 && !same) {
                PlayNote(note);
                currentNote = note;
            }
        }
    }
}

}  // namespace orvex
