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
#include "modes/NoteHeld.h"
#include "modes/PanelViews.h"
#include "modes/PresetFiles.h"
#include "settings/Ranges.h"
#include "settings/SteadySettings.h"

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
// and owns the settings that say how, with their preset files.
//
// Process runs on the worker thread; everything else on the GUI thread,
// possibly while Process runs. The entries are atomics. A mode whose held
// notes the GUI thread also releases (StopNotes) guards them with a mutex of
// its own; held-note state only Process touches needs none.
class Mode {
public:
    // programDirectory ends in a separator (one is added when it does not);
    // the presets live in its "presets" subdirectory.
    Mode(std::string name, std::string id, MidiPort* midiOut, ModifiedMarker* modifiedMarker,
         ModePanelFactory& panelFactory, int regionCount, int objectCount,
         std::string programDirectory = ProgramDirectory());
    virtual ~Mode() = default;
    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

    // Every entry and per-mode setting back to its default; refreshes the panel.
    virtual bool Reset() = 0;
    // Nothing without a panel.
    void ShowPanel(bool show);
    void MovePanel(int x, int y);
    // One region's object (z >= 0) or its loss (z == -1). Worker thread.
    virtual void Process(int region, int x, int y, int z) = 0;
    virtual void InitSettings() = 0;
    virtual void CreatePanel() = 0;
    // Releases every note the mode holds for its regions.
    virtual void StopNotes() = 0;
    // Shows the mode's data in its panel.
    virtual bool UpdatePanel() = 0;
    // Ends a MIDI learn the mode runs, if any (see IncrementalMode).
    virtual void EndLearn() {}
    virtual bool WritePresetSection(std::ostream& out) = 0;
    // One line of a preset file that the common part did not take.
    virtual bool ReadPresetLine(std::string line) = 0;

    const std::string& GetName() const { return name; }
    // The mode's short name: its preset folder and its name on the command line.
    const std::string& GetId() const { return id; }
    const std::string& GetPresetName() const { return presetName; }
    void SetPresetName(const std::string& newName) { presetName = newName; }
    const std::string& GetPresetDirectory() const { return presetFiles.Directory(); }
    const PresetFiles& Presets() const { return presetFiles; }

    // "" first (no preset), then the names of the mode's preset files, sorted.
    std::vector<std::string> ListPresets() const { return presetFiles.List(); }
    // True when the file was removed.
    bool DeletePreset(const std::string& presetName) const {
        return presetFiles.Remove(presetName);
    }
    // True when the preset root and the mode's directory exist afterwards.
    bool EnsurePresetDirectories() const { return presetFiles.EnsureDirectories(); }
    // Stops the mode's notes and reads the preset; range lines go to the axis
    // targets of the axes this mode does not fix. A missing file loads
    // nothing and succeeds; a file of another mode fails.
    bool LoadPreset(const std::string& presetName, AxisRangeTarget& xAxis, AxisRangeTarget& yAxis,
                    AxisRangeTarget& zAxis);
    // LoadPreset in two halves, so that the file is read while the worker
    // runs on and only applying it waits for a pause between frames.
    // ReadPreset touches no entry; ApplyPreset touches no file.
    PresetText ReadPreset(const std::string& presetName) const;
    bool ApplyPreset(const PresetText& preset, AxisRangeTarget& xAxis, AxisRangeTarget& yAxis,
                     AxisRangeTarget& zAxis);
    // Writes the preset whole or not at all: the previous file survives any
    // failure.
    bool SavePreset(const std::string& presetName, const Ranges& ranges);
    // Save As in one step: refuses an invalid name, asks back before
    // replacing a stored preset unless overwrite is set, saves, and on
    // success takes the name as the mode's preset name and clears modified.
    SaveAsResult SavePresetAs(const std::string& presetName, const Ranges& ranges, bool overwrite);

    // How the mode steadies its values; the worker takes it whole once per
    // frame.
    SteadySettings Steady() const { return steady.Get(); }
    // GUI thread: takes settings (each value brought into its range) and,
    // when that changes anything, marks the preset modified.
    void SetSteady(const SteadySettings& settings);
    // How many presets were applied to the mode so far: the worker forgets
    // the steadied values of the frames before when this changes.
    unsigned PresetLoads() const { return presetLoads.load(); }

protected:
    std::string name;
    std::string id;
    PresetFiles presetFiles;
    ModePanelFactory& panelFactory;
    MidiPort* midiOut;
    ModifiedMarker* modifiedMarker;
    // The panel CreatePanel made, as the window shows and places it.
    ModePanelView* panelView = nullptr;

public:
    // Read and written by the main window directly, on the GUI thread.
    int regionCount;
    int objectCount;
    std::array<bool, 3> rangeFixed{false, false, false};
    Ranges ranges;

protected:
    std::string presetName;

public:
    bool modified = false;

protected:
    // Sends only what a MIDI wire can carry: an entry holding an out-of-range
    // channel or number (a hand-edited preset) sends nothing.
    void PlayNote(const NoteHeld& note) const;     // Note On, velocity 100
    void ReleaseNote(const NoteHeld& note) const;  // Note Off, velocity 0
    void SendController(int channel, int controller, int value) const;

    // The steady settings' lines after the mode's section, only those that
    // differ from their defaults, so a preset that uses none of them is
    // written as it always was; and the reading of one such line (true when
    // the line was one).
    void WriteSteadyLines(std::ostream& out) const;
    bool ReadSteadyLine(const std::string& line, SteadySettings& settings) const;

private:
    SharedValue<SteadySettings> steady;
    std::atomic<unsigned> presetLoads{0};
};

}  // namespace orvex
