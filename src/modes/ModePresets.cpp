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

bool Mode::LoadPreset(const std::string& presetName, AxisRangeTarget& xAxis, AxisRangeTarget& yAxis,
                      AxisRangeTarget& zAxis) {
    return ApplyPreset(ReadPreset(presetName), xAxis, yAxis, zAxis);
}

PresetText Mode::ReadPreset(const std::string& presetName) const {
    PresetText preset;
    if (!PresetFiles::IsValidName(presetName)) return preset;
    if (!presetFiles.EnsureDirectories()) return preset;
    preset.named = true;
    preset.text = presetFiles.Read(presetName);
    return preset;
}

bool Mode::ApplyPreset(const PresetText& preset, AxisRangeTarget& xAxis, AxisRangeTarget& yAxis,
                       AxisRangeTarget& zAxis) {
    if (!preset.named) return false;
    StopNotes();
    ++presetLoads;

    // A missing preset loads nothing and succeeds; one that stands there but
    // cannot be read fails the load.
    const std::optional<std::string>& text = preset.text;
    if (!text) return false;
    {
        AxisRangeTarget* targets[3] = {&xAxis, &yAxis, &zAxis};
        const std::string modeLine = "Mode:" + name;
        bool modeChecked = false;
        // A preset leaves out the steady values at their defaults.
        SteadySettings steadyRead;
        for (const std::string& line : KeyValueLines(*text)) {
            if (line.empty()) continue;
            if (!modeChecked) {
                if (line != modeLine) return false;
                modeChecked = true;
            }
            const RangeLine* range = nullptr;
            for (const RangeLine& candidate : rangeLines) {
                if (!rangeFixed[candidate.axis] &&
                    line.starts_with(std::string(candidate.key) + ":")) {
                    range = &candidate;
                    break;
                }
            }
            if (range != nullptr) {
                const int value = ReadIntValue(range->key, line, 0);
                AxisRangeTarget& target = *targets[range->axis];
                if (range->maximum) {
                    target.SetMaximum(value);
                } else {
                    target.SetMinimum(value);
                }
            } else if (ReadSteadyLine(line, steadyRead)) {
                continue;
            } else if (!ReadPresetLine(line)) {
                return false;
            }
        }
        // An empty file has no mode line and changes no setting.
        if (modeChecked) steady.Set(Clamped(steadyRead));
    }
    UpdatePanel();
    return true;
}

bool Mode::SavePreset(const std::string& presetName, const Ranges& ranges) {
    if (!PresetFiles::IsValidName(presetName)) return false;

    std::ostringstream out;
    out << "Mode:" << name << '\n';
    for (const RangeLine& range : rangeLines) {
        if (!rangeFixed[range.axis]) {
            out << range.key << ':' << ranges[range.axis * 2 + (range.maximum ? 1 : 0)] << '\n';
        }
    }
    if (!WritePresetSection(out)) return false;
    WriteSteadyLines(out);
    return presetFiles.Write(presetName, out.str());
}

SaveAsResult Mode::SavePresetAs(const std::string& presetName, const Ranges& ranges,
                                bool overwrite) {
    switch (presetFiles.Check(presetName)) {
        case PresetNameCheck::Invalid:
            return SaveAsResult::InvalidName;
        case PresetNameCheck::Exists:
            if (!overwrite) return SaveAsResult::NeedsOverwrite;
            break;
        case PresetNameCheck::Free:
            break;
    }
    if (!SavePreset(presetName, ranges)) return SaveAsResult::Failed;
    SetPresetName(presetName);
    modified = false;
    return SaveAsResult::Saved;
}

}  // namespace orvex
