#pragma once

#include <array>
#include <mutex>
#include <optional>

#include "modes/Mode.h"

namespace orvex {

// Plays a sequence of four steps in each quadrant of the picture: an object
// entering a quadrant plays the quadrant's current step and holds it until
// the quadrant is empty again; the next visit plays the next enabled step.
class NoteMode : public Mode {
public:
    static constexpr int stepCount = 4;

    static constexpr int quadrantCount = 4;

    explicit NoteMode(MidiPort* midiOut, std::string programDirectory = ProgramDirectory());

    void Reset() override;
    void Process(int region, int x, int y, int z) override;
    // Releases every held note; every quadrant is idle afterwards.
    void StopNotes() override;

    // Step 0..3 of quadrant 0..3, read whole; out of range: the default step.
    ControlEntry Step(int quadrant, int step) const;
    // An edit of a step (its reverse is kept false: a step has none); marks
    // the mode edited. Out of range: ignored.
    void SetStep(int quadrant, int step, const ControlEntry& entry);
    // The note quadrant 0..3 holds now, if any.
    std::optional<NoteHeld> GetPlaying(int quadrant) const;

protected:
    void WritePresetSection(std::ostream& out) const override;
    void ReadPresetLine(const std::string& line) override;
    // Each quadrant starts again at its first step.
    void SettingsReplaced() override;

private:
    static bool IsStep(int quadrant, int step) {
        return quadrant >= 0 && quadrant < quadrantCount && step >= 0 && step < stepCount;
    }
    static std::size_t IndexOf(int quadrant, int step) {
        return static_cast<std::size_t>(quadrant * stepCount + step);
    }

    // quadrant * stepCount + step.
    EntryTable steps{quadrantCount * stepCount};
    // Guarded by noteMutex: the step each quadrant plays next and the note
    // each quadrant holds.
    std::array<int, quadrantCount> positions{};
    std::array<std::optional<NoteHeld>, quadrantCount> playing{};
    mutable std::mutex noteMutex;
};

}  // namespace orvex
