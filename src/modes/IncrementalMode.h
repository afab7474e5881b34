#pragma once

#include <array>
#include <atomic>
#include <chrono>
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

    explicit IncrementalMode(MidiPort* midiOut, std::string programDirectory = ProgramDirectory());

    void Reset() override;
    void Process(int region, int x, int y, int z) override;
    void StopNotes() override;

    // Row 0..3 of an axis (AxisX, AxisY, AxisZ), read whole; a row out of
    // range reads as the default row.
    ControlEntry Row(int axis, int row) const;
    // An edit of a row; marks the mode edited. Out of range: ignored.
    void SetRow(int axis, int row, const ControlEntry& entry);
    // Whether the axis's switch is on; its rows keep their values while off.
    bool IsAxisOn(int axis) const;
    void SetAxisOn(int axis, bool on);
    // The note a "Note Range" row holds now, if any. On the thread that runs
    // Process.
    std::optional<NoteHeld> GetCurrentNote() const;

    // MIDI learn: for learnTime, only this row sends (a receiver learning
    // the first controller it sees gets this one); every other row, the
    // "Note Range" notes included, stays silent, its settings untouched.
    // Never part of a preset. Any thread.
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds learnTime{10};
    struct LearnRow {
        int axis = -1;
        int row = -1;
        bool operator==(const LearnRow&) const = default;
    };
    void StartLearn(int axis, int row, Clock::time_point now = Clock::now());
    // Ends it; the next frame sends every enabled row again, so that rows
    // muted meanwhile reach a receiver that sends changes only.
    void EndLearn() override;
    // The row learning now (axis -1 when none); a learn past its time counts
    // as ended.
    LearnRow Learning(Clock::time_point now = Clock::now()) const;

protected:
    void WritePresetSection(std::ostream& out) const override;
    void ReadPresetLine(const std::string& line) override;

private:
    // Whether a row may send on this frame; ends a learn whose time is up.
    bool MayRowSend(int axis, int row, Clock::time_point now);
    static bool IsRow(int axis, int row) {
        return axis >= 0 && axis < 3 && row >= 0 && row < rowCount;
    }

    std::array<std::atomic<bool>, 3> axisOn{true, true, true};
    // axis * rowCount + row.
    EntryTable rows{3 * rowCount};
    // Worker only: Process alone plays and releases it, so it needs no lock.
    std::optional<NoteHeld> currentNote;

    // axis * rowCount + row of the learning row, -1 when none; learnEnd is
    // when it ends, as ticks of Clock.
    std::atomic<int> learnIndex{-1};
    std::atomic<Clock::rep> learnEnd{0};
};

}  // namespace orvex
