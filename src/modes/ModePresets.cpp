// What a preset file holds: "Mode:" + name, the ranges of the axes the mode
// does not fix, then the mode's own section. Where the files live is
// PresetFiles' business.

#include <optional>
#include <sstream>

#include "base/KeyValue.h"
#include "modes/Mode.h"

namespace orvex {

namespace {

struct RangeLine {
    const char* key;  // without the colon
    int axis;
    bool maximum;
};

constexpr RangeLine rangeLines[] = {
    {"XMin", AxisX, false}, {"XMax", AxisX, true},  {"YMin", AxisY, false},
    {"YMax", AxisY, true},  {"ZMin", AxisZ, false}, {"ZMax", AxisZ, true},
};

}  // namespace

bool Mode::LoadPreset(const std::string& presetName) {
    return ApplyPreset(presetName, ReadPreset(presetName));
}

PresetText Mode::ReadPreset(const std::string& presetName) const {
    PresetText preset;
    if (!PresetFiles::IsValidName(presetName)) return preset;
    if (!presetFiles.EnsureDirectories()) return preset;
    preset.named = true;
    preset.text = presetFiles.Read(presetName);
    return preset;
}

bool Mode::ApplyPreset(const std::string& presetName, const PresetText& preset) {
    if (!preset.named) return false;
    StopNotes();
    ++presetLoads;

    // A missing preset loads nothing and succeeds; one that stands there but
    // cannot be read fails the load.
    const std::optional<std::string>& text = preset.text;
    if (!text) return false;
    const std::string modeLine = "Mode:" + name;
    bool modeChecked = false;
    // A preset leaves out the smoothing values at their defaults.
    SmoothingSettings smoothingRead;
    Ranges rangesRead = GetRanges();
    for (const std::string& line : KeyValueLines(*text)) {
        if (line.empty()) continue;
        if (!modeChecked) {
            // Nothing is changed before this check: a file of another mode
            // leaves the settings as they were.
            if (line != modeLine) return false;
            modeChecked = true;
        }
        const RangeLine* range = nullptr;
        for (const RangeLine& candidate : rangeLines) {
            if (!rangeFixed[candidate.axis] && HasKey(line, candidate.key)) {
                range = &candidate;
                break;
            }
        }
        if (range != nullptr) {
            rangesRead[range->axis * 2 + (range->maximum ? 1 : 0)] =
                ReadIntValue(range->key, line, 0);
        } else if (!ReadSmoothingLine(line, smoothingRead)) {
            ReadPresetLine(line);
        }
    }
    // An empty file has no mode line and changes no setting.
    if (modeChecked) {
        smoothing.Set(Clamped(smoothingRead));
        SetRanges(rangesRead);
    }
    SettingsReplaced();
    SetPresetName(presetName);
    modified = false;
    MarkChanged();
    return true;
}

bool Mode::SavePreset(const std::string& presetName) {
    if (!PresetFiles::IsValidName(presetName)) return false;

    const Ranges current = GetRanges();
    std::ostringstream out;
    out << "Mode:" << name << '\n';
    for (const RangeLine& range : rangeLines) {
        if (!rangeFixed[range.axis]) {
            out << range.key << ':' << current[range.axis * 2 + (range.maximum ? 1 : 0)] << '\n';
        }
    }
    WritePresetSection(out);
    WriteSmoothingLines(out);
    if (!presetFiles.Write(presetName, out.str())) return false;
    modified = false;
    MarkChanged();
    return true;
}

SaveAsResult Mode::SavePresetAs(const std::string& presetName, bool overwrite) {
    switch (presetFiles.Check(presetName)) {
        case PresetNameCheck::Invalid:
            return SaveAsResult::InvalidName;
        case PresetNameCheck::Exists:
            if (!overwrite) return SaveAsResult::NeedsOverwrite;
            break;
        case PresetNameCheck::Free:
            break;
    }
    if (!SavePreset(presetName)) return SaveAsResult::Failed;
    SetPresetName(presetName);
    return SaveAsResult::Saved;
}

}  // namespace orvex
