#include "modes/IncrementalMode.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orvex {

IncrementalMode::IncrementalMode(ModePanelFactory& panelFactory, MidiPort* midiOut,
                                 ModifiedMarker* modifiedMarker, std::string programDirectory)
    : Mode("Incremental", "incremental", midiOut, modifiedMarker, panelFactory, 1, 1,
           std::move(programDirectory)) {
    InitSettings();
    CreatePanel();
}

void IncrementalMode::InitSettings() {
    for (std::size_t axis = 0; axis < controls.size(); ++axis) {
        valueMin[axis] = 0;
        valueMax[axis] = 127;
        axisEnabled[axis] = true;
        controls[axis].clear();
        for (int row = 0; row < rowCount; ++row) {
            controls[axis].push_back(std::make_unique<ControlEntry>());
        }
    }
    currentNote.reset();
}

void IncrementalMode::CreatePanel() {
    EntryList* entries[3] = {&controls[0], &controls[1], &controls[2]};
    panel = panelFactory.CreateIncrementalPanel(entries, modifiedMarker);
    panelView = panel;
    if (panel == nullptr) return;
    for (int axis = 0; axis < 3; ++axis) axisViews[axis] = &panel->GetAxisPanel(axis);
    panel->Show(false);
}

bool IncrementalMode::Reset() {
    axisEnabled = {true, true, true};
    for (EntryList& rows : controls) {
        for (auto& entry : rows) entry->Set(false, 0, 0, false);
    }
    UpdatePanel();
    return true;
}

void IncrementalMode::StopNotes() {}

bool IncrementalMode::UpdatePanel() {
    if (panel == nullptr) return true;
    const bool enabled[3] = {axisEnabled[0], axisEnabled[1], axisEnabled[2]};
    const EntryList* entries[3] = {&controls[0], &controls[1], &controls[2]};
    panel->UpdateControls(enabled, entries);
    return true;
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

bool IncrementalMode::IsAxisOn(int axis) const {
    if (axis < 0 || axis >= 3) return false;
    const IncrementalAxisView* view = axisViews[static_cast<std::size_t>(axis)];
    return view != nullptr && view->IsAxisEnabled();
}

void IncrementalMode::Process(int /*region*/, int x, int y, int z) {
    bool axisOn[3];
    for (int axis = 0; axis < 3; ++axis) axisOn[axis] = IsAxisOn(axis);
    const int values[3] = {x, y, z};
    const int hysteresis = Steady().noteHysteresis;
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
        if (value < valueMin[axis] || value > valueMax[axis]) continue;
        for (int row = 0; row < static_cast<int>(controls[axis].size()); ++row) {
            const auto& entry = controls[axis][static_cast<std::size_t>(row)];
            // Each field once: the GUI thread may be editing the row.
            if (!entry->enabled || !MayRowSend(axis, row, now)) continue;
            const int channel = entry->channel;
            const int number = entry->number;
            const bool reverse = entry->reverse;
            // A row a preset file gave an impossible channel or number sends
            // nothing and leaves the held note alone.
            if (!IsMidiChannel(channel) || number < -1 || number > 127) continue;
            const int out = reverse ? valueMin[axis] + valueMax[axis] - value : value;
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
