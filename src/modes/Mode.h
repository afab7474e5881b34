#pragma once

#include <array>
#include <atomic>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/Paths.h"
#include "base/SharedValue.h"
#include "midi/MidiPort.h"
#include "modes/EntryTable.h"
#include "modes/NoteHeld.h"
#include "modes/PresetFiles.h"
#include "settings/Ranges.h"
#include "settings/SmoothingSettings.h"

namespace orvex {

// What one Save As attempt came to.
enum class SaveAsResult {
    InvalidName,     // nothing written
    NeedsOverwrite,  // a preset of that name exists and overwriting was not allowed
    Failed,          // the file could not be written; the previous one is intact
    Saved,           // written, and now the mode's preset with no unsaved changes
};

// A preset as read from its file, before it is applied to a mode.
struct PresetText {
    // False for a name no file may have, or when the preset directories
    // cannot be made: applying it changes nothing.
    bool named = false;
    // The file's text; "" when no such preset is stored; nothing when one is
    // stored but cannot be read.
    std::optional<std::string> text;
};

// A control mode: turns the measured values of the tracked objects into MIDI
// and owns every setting that says how (rows or steps, switches, ranges,
// counts, its preset's name and whether it was edited since), with their
// preset files. Panels edit it through its setters and show what it holds;
// nothing here ever asks a panel.
//
// Process runs on the worker thread; everything else on the GUI thread or in
// a command between two frames, possibly while Process runs. A setting the
// worker reads is read whole: a row is one atomic value, the ranges one
// guarded copy. A mode whose held notes the GUI thread also releases
// (StopNotes) guards them with a mutex of its own.
class Mode {
public:
    // programDirectory ends in a separator (one is added when it does not);
    // the presets live in its "presets" subdirectory. rangeFixed: the axes
    // whose ranges the mode keeps at 0..127 and its presets leave out.
    Mode(std::string name, std::string id, MidiPort* midiOut, int regionCount, int objectCount,
         std::array<bool, 3> rangeFixed, std::string programDirectory = ProgramDirectory());
    virtual ~Mode() = default;
    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

    // Init: every entry and switch back to its default; marks the mode
    // edited.
    virtual void Reset() = 0;
    // One region's object (z >= 0) or its loss (z == -1). Worker thread.
    virtual void Process(int region, int x, int y, int z) = 0;
    // Releases every note the mode holds for its regions.
    virtual void StopNotes() = 0;
    // Ends a MIDI learn the mode runs, if any (see IncrementalMode).
    virtual void EndLearn() {}

    const std::string& GetName() const { return name; }
    // The mode's short name: its preset folder and its name on the command line.
    const std::string& GetId() const { return id; }
    std::string GetPresetName() const { return presetName.Get(); }
    void SetPresetName(const std::string& newName) { presetName.Set(newName); }
    const std::string& GetPresetDirectory() const { return presetFiles.Directory(); }
    const PresetFiles& Presets() const { return presetFiles; }

    // How many regions the picture is divided into and how many objects are
    // tracked while the mode is current.
    int RegionCount() const { return regionCount; }
    int ObjectCount() const { return objectCount; }
    // The output range of each axis, XMin to ZMax; read whole by any thread.
    Ranges GetRanges() const { return ranges.Get(); }
    // The window's range fields; an axis the mode fixes keeps its range.
    void SetRanges(const Ranges& newRanges);
    // One end: index 0 XMin .. 5 ZMax.
    void SetRangeEnd(int index, int value);
    const std::array<bool, 3>& RangeFixed() const { return rangeFixed; }

    // Edited since the mode was made or a preset was last loaded into it or
    // saved from it (the window's "*").
    bool Modified() const { return modified.load(); }
    // Moves on every change a panel or the "*" shows (an edit, Init, a
    // preset applied or saved, the smoothing settings), so that they know when
    // to show the mode again.
    unsigned Changes() const { return changes.load(); }

    // "" first (no preset), then the names of the mode's preset files, sorted.
    std::vector<std::string> ListPresets() const { return presetFiles.List(); }
    // True when the file was removed.
    bool DeletePreset(const std::string& presetName) const {
        return presetFiles.Remove(presetName);
    }
    // True when the preset root and the mode's directory exist afterwards.
    bool EnsurePresetDirectories() const { return presetFiles.EnsureDirectories(); }
    // Stops the mode's notes and reads the preset; its range lines go into
    // the ranges of the axes this mode does not fix. On success the preset
    // is the mode's, unedited. A missing file loads nothing and succeeds; a
    // file of another mode fails and changes nothing.
    bool LoadPreset(const std::string& presetName);
    // LoadPreset in two halves, so that the file is read while the worker
    // runs on and only applying it waits for a pause between frames.
    // ReadPreset touches no setting; ApplyPreset touches no file.
    PresetText ReadPreset(const std::string& presetName) const;
    // preset as ReadPreset gave it for presetName.
    bool ApplyPreset(const std::string& presetName, const PresetText& preset);
    // Writes the mode's settings whole or not at all: the previous file
    // survives any failure. On success the mode counts as unedited.
    bool SavePreset(const std::string& presetName);
    // Save As in one step: refuses an invalid name, asks back before
    // replacing a stored preset unless overwrite is set, saves, and on
    // success takes the name as the mode's preset name.
    SaveAsResult SavePresetAs(const std::string& presetName, bool overwrite);

    // How the mode smooths its values; the worker takes it whole once per
    // frame.
    SmoothingSettings Smoothing() const { return smoothing.Get(); }
    // Takes settings (each value brought into its range) and, when that
    // changes anything, marks the mode edited.
    void SetSmoothing(const SmoothingSettings& settings);
    // How many presets were applied to the mode so far: the worker forgets
    // the smoothed values of the frames before when this changes.
    unsigned PresetLoads() const { return presetLoads.load(); }

protected:
    // The mode's section of a preset file, and one line of a preset file
    // that the common part did not take (lines of no known key are skipped).
    virtual void WritePresetSection(std::ostream& out) const = 0;
    virtual void ReadPresetLine(const std::string& line) = 0;
    // After a preset was applied or the settings reset: per-visit state
    // that followed the old settings starts again.
    virtual void SettingsReplaced() {}
    // A setting changed: the mode is edited, and what shows it is behind.
    void MarkEdited();
    void MarkChanged() { ++changes; }

    std::string name;
    std::string id;
    PresetFiles presetFiles;
    MidiPort* midiOut;

    // Sends only what a MIDI wire can carry: an entry holding an out-of-range
    // channel or number (a hand-edited preset) sends nothing.
    void PlayNote(const NoteHeld& note) const;     // Note On, velocity 100
    void ReleaseNote(const NoteHeld& note) const;  // Note Off, velocity 0
    void SendController(int channel, int controller, int value) const;

    // The smoothing settings' lines after the mode's section, only those that
    // differ from their defaults, so a preset that uses none of them is
    // written as it always was; and the reading of one such line (true when
    // the line was one).
    void WriteSmoothingLines(std::ostream& out) const;
    bool ReadSmoothingLine(const std::string& line, SmoothingSettings& settings) const;

private:
    const int regionCount;
    const int objectCount;
    const std::array<bool, 3> rangeFixed;
    SharedValue<Ranges> ranges;
    SharedValue<std::string> presetName;
    std::atomic<bool> modified{false};
    std::atomic<unsigned> changes{0};
    SharedValue<SmoothingSettings> smoothing;
    std::atomic<unsigned> presetLoads{0};
};

}  // namespace orvex
