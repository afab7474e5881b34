#include "modes/NoteMode.h"

#include <array>
#include <utility>

namespace orvex {

NoteMode::NoteMode(MidiPort* midiOut, std::string programDirectory)
    : Mode("Note", "note", midiOut, quadrantCount, quadrantCount, {true, true, true},
           std::move(programDirectory)) {}

void NoteMode::Reset() {
    StopNotes();
    steps.Clear();
    SettingsReplaced();
    MarkEdited();
}

ControlEntry NoteMode::Step(int quadrant, int step) const {
    if (!IsStep(quadrant, step)) return {};
    return steps.Get(IndexOf(quadrant, step));
}

void NoteMode::SetStep(int quadrant, int step, const ControlEntry& entry) {
    if (!IsStep(quadrant, step)) return;
    ControlEntry stored = entry;
    stored.reverse = false;
    steps.Set(IndexOf(quadrant, step), stored);
    MarkEdited();
}

void NoteMode::SettingsReplaced() {
    std::lock_guard lock(noteMutex);
    positions.fill(0);
}

void NoteMode::StopNotes() {
    std::lock_guard lock(noteMutex);
    for (auto& held : playing) {
        if (held) ReleaseNote(*held);
        held.reset();
    }
}

std::optional<NoteHeld> NoteMode::GetPlaying(int quadrant) const {
    std::lock_guard lock(noteMutex);
    if (quadrant < 0 || quadrant >= quadrantCount) return std::nullopt;
    return playing[static_cast<std::size_t>(quadrant)];
}

void NoteMode::Process(int region, int /*x*/, int /*y*/, int z) {
    const int quadrant = region - 1;
    if (quadrant < 0 || quadrant >= quadrantCount) return;

    std::lock_guard lock(noteMutex);
    std::optional<NoteHeld>& held = playing[static_cast<std::size_t>(quadrant)];
    int& position = positions[static_cast<std::size_t>(quadrant)];

    // One look at the steps, which the GUI thread may be editing; each step
    // is read whole.
    std::array<ControlEntry, stepCount> sequence{};
    int first = -1;
    for (int step = 0; step < stepCount; ++step) {
        sequence[static_cast<std::size_t>(step)] = Step(quadrant, step);
        if (sequence[static_cast<std::size_t>(step)].enabled && first < 0) first = step;
    }

    // No step left, or the quadrant emptied: release what it holds.
    if (first < 0 || z == -1) {
        if (held) ReleaseNote(*held);
        held.reset();
        return;
    }
    if (held) return;  // one note per visit

    // A step whose channel or note no wire can carry plays silently: the visit
    // still takes the step, so the cycle goes on as the user set it up.
    const ControlEntry& step = sequence[static_cast<std::size_t>(position)];
    const NoteHeld note{step.channel, step.number};
    PlayNote(note);
    held = note;

    int next = -1;
    for (int candidate = position + 1; candidate < stepCount && next < 0; ++candidate) {
        if (sequence[static_cast<std::size_t>(candidate)].enabled) next = candidate;
    }
    position = next >= 0 ? next : first;
}

}  // namespace orvex
