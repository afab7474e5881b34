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
    // Whether the axis's switch in the panel is on (what Process goes by).
    bool IsAxisOn(int axis) const;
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

private:
    // Whether a row may send on this frame; ends a learn whose time is up.
    bool MayRowSend(int axis, int row, Clock::time_point now);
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

    // axis * rowCount + row of the learning row, -1 when none; learnEnd is
    // when it ends, as ticks of Clock.
    std::atomic<int> learnIndex{-1};
    std::atomic<Clock::rep> learnEnd{0};
};

}  // namespace orvex
