#include "modes/Mode.h"

#include <filesystem>
#include <utility>

namespace orvex {

namespace {

constexpr char separator = std::filesystem::path::preferred_separator;

bool EndsInSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == separator);
}

std::string WithSeparator(std::string path) {
    if (!path.empty() && !EndsInSeparator(path)) path += separator;
    return path;
}

}  // namespace

Mode::Mode(std::string name, std::string id, MidiPort* midiOut, ModifiedMarker* modifiedMarker,
           ModePanelFactory& panelFactory, int regionCount, int objectCount,
           std::string programDirectory)
    : name(std::move(name)),
      presetRoot(WithSeparator(std::move(programDirectory)) + "presets" + separator),
      id(std::move(id)),
      presetDirectory(presetRoot + this->id + separator),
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
    orvex::SendControlChange(midiOut, channel, controller, value);
}

}  // namespace orvex
