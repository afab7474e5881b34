#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "modes/Mode.h"

namespace orvex {

// Plays a sequence of four steps in each quadrant of the picture: an object
// entering a quadrant plays the quadrant's current step and holds it until
// the quadrant is empty again; the next visit plays the next enabled step.
class NoteMode : public Mode {
public:
    static constexpr int stepCount = 4;

    NoteMode(ModePanelFactory& panelFactory, MidiPort* midiOut, ModifiedMarker* modifiedMarker,
             std::string programDirectory = ProgramDirectory());

    bool Reset() override;
    void Process(int region, int x, int y, int z) override;
    void InitSettings() override;
    void CreatePanel() override;
    // Releases every held note; every quadrant is idle afterwards.
    void StopNotes() override;
    bool UpdatePanel() override;
    bool WritePresetSection(std::ostream& out) override;
    bool ReadPresetLine(std::string line) override;

    // The steps of quadrant 0..3; step 1 is element 0.
    const EntryList& GetSequence(int quadrant) const {
        return sequences[static_cast<std::size_t>(quadrant)];
    }
    // The note quadrant 0..3 holds now, if any.
    std::optional<NoteHeld> GetPlaying(int quadrant) const;

private:
    int QuadrantCount() const { return static_cast<int>(sequences.size()); }

    NotePanelView* panel = nullptr;  // owned by the window hierarchy
    std::vector<EntryList> sequences;
    // Guarded by noteMutex: the step each quadrant plays next and the note
    // each quadrant holds.
    std::vector<int> positions;
    std::vector<std::optional<NoteHeld>> playing;
    mutable std::mutex noteMutex;
};

}  // namespace orvex
