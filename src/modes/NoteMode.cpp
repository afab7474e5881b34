#include "modes/NoteMode.h"

#include <array>
#include <utility>

namespace orvex {

NoteMode::NoteMode(ModePanelFactory& panelFactory, MidiPort* midiOut,
                   ModifiedMarker* modifiedMarker, std::string programDirectory)
    : Mode("Note", "note", midiOut, modifiedMarker, panelFactory, 4, 4,
           std::move(programDirectory)) {
    InitSettings();
    CreatePanel();
}

void NoteMode::InitSettings() {
    sequences.clear();
    for (int quadrant = 0; quadrant < regionCount; ++quadrant) {
        EntryList steps;
        for (int step = 0; step < stepCount; ++step)
            steps.push_back(std::make_unique<ControlEntry>());
        sequences.push_back(std::move(steps));
    }
    rangeFixed = {true, true, true};
    ranges = Ranges{};
    std::lock_guard lock(noteMutex);
    positions.assign(sequences.size(), 0);
    playing.assign(sequences.size(), std::nullopt);
}

void NoteMode::CreatePanel() {
    std::vector<EntryList*> steps;
    for (EntryList& sequence : sequences) steps.push_back(&sequence);
    panel = panelFactory.CreateNotePanel(QuadrantCount(), steps, modifiedMarker);
    panelView = panel;
    if (panel != nullptr) panel->Show(false);
}

bool NoteMode::Reset() {
    StopNotes();
    for (EntryList& sequence : sequences) {
        for (auto& step : sequence) step->Set(false, 0, 0, false);
    }
    UpdatePanel();
    return true;
}

void NoteMode::StopNotes() {
    std::lock_guard lock(noteMutex);
    for (auto& held : playing) {
        if (held) ReleaseNote(*held);
        held.reset();
    }
}

bool NoteMode::UpdatePanel() {
    {
        std::lock_guard lock(noteMutex);
        positions.assign(positions.size(), 0);
    }
    if (panel == nullptr) return true;
    std::vector<const EntryList*> steps;
    for (const EntryList& sequence : sequences) steps.push_back(&sequence);
    panel->UpdateControls(steps);
    return true;
}

std::optional<NoteHeld> NoteMode::GetPlaying(int quadrant) const {
    std::lock_guard lock(noteMutex);
    if (quadrant < 0 || quadrant >= static_cast<int>(playing.size())) return std::nullopt;
    return playing[quadrant];
}

void NoteMode::Process(int region, int /*x*/, int /*y*/, int z) {
    const int quadrant = region - 1;
    if (quadrant < 0 || quadrant >= QuadrantCount()) return;
    const EntryList& steps = sequences[quadrant];

    std::lock_guard lock(noteMutex);
    std::optional<NoteHeld>& held = playing[quadrant];
    int& position = positions[quadrant];

    // One look at the switches, which the GUI thread may be flipping.
    std::array<bool, stepCount> enabled{};
    int first = -1;
    for (int step = 0; step < stepCount; ++step) {
        enabled[step] = steps[step]->enabled;
        if (enabled[step] && first < 0) first = step;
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
    const ControlEntry& step = *steps[position];
    const NoteHeld note{step.channel, step.number};
    PlayNote(note);
    held = note;

    int next = -1;
    for (int candidate = position + 1; candidate < stepCount && next < 0; ++candidate) {
        if (enabled[candidate]) next = candidate;
    }
    position = next >= 0 ? next : first;
}

}  // namespace orvex
