#pragma once

#include <array>
#include <optional>

#include "modes/Mode.h"

namespace orvex {

// Drives continuous controllers from the position of one object: each axis
// has a switch and four rows; an enabled row sends the axis value as a
// Control Change, or with "Note Range" (number -1) plays it as a note that
// is held until the value changes or the object is lost.
class IncrementalMode : public Mode {
public:
    static constexpr int rowCount = 4;

    IncrementalMode(ModePanelFactory& panelFactory, MidiPort* midiOut,
                    ModifiedMarker* modifiedMarker,
                    std::string programDirectory = ProgramDirectory());

    bool Reset() override;
    void Process(int region, int x, int y, int z) override;
    void InitSettings() override;
    void CreatePanel() override;
    void StopNotes() override;
    bool UpdatePanel() override;
    bool WritePresetSection(std::ostream& out) override;
    bool ReadPresetLine(std::string line) override;

    // The rows of an axis (AxisX, AxisY, AxisZ); row 1 is element 0.
    const EntryList& GetControls(int axis) const {
        return controls[static_cast<std::size_t>(axis)];
    }
    // The note a "Note Range" row holds now, if any. On the thread that runs
    // Process.
    std::optional<NoteHeld> GetCurrentNote() const;

private:
    IncrementalPanelView* panel = nullptr;  // owned by the window hierarchy
    std::array<bool, 3> axisEnabled{true, true, true};
    std::array<EntryList, 3> controls;
    std::array<int, 3> valueMin{0, 0, 0};
    std::array<int, 3> valueMax{127, 127, 127};
    // Worker only: Process alone plays and releases it (the constructor
    // clears it before the worker exists), so it needs no lock.
    std::optional<NoteHeld> currentNote;

    // The axis pages, looked up once so the worker only asks them for their
    // switch.
    std::array<IncrementalAxisView*, 3> axisViews{nullptr, nullptr, nullptr};
};

}  // namespace orvex
