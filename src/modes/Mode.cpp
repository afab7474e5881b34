#include "modes/Mode.h"

#include <utility>

namespace orvex {

Mode::Mode(std::string name, std::string id, MidiPort* midiOut, ModifiedMarker* modifiedMarker,
           ModePanelFactory& panelFactory, int regionCount, int objectCount,
           std::string programDirectory)
    : name(std::move(name)),
      id(std::move(id)),
      presetFiles(programDirectory, this->id),
      panelFactory(panelFactory),
      midiOut(midiOut),
      modifiedMarker(modifiedMarker),
      regionCount(regionCount),
      objectCount(objectCount) {}

void Mode::ShowPanel(bool show) {
    if (panelView != nullptr) panelView->Show(show);
}

void Mode::MovePanel(int x, int y) {
    if (panelView != nullptr) panelView->Move(x, y);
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
