// The preset files of a mode: "Mode:" + name, the ranges of the axes the mode
// does not fix, then the mode's own section; one file per preset in the
// mode's directory.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include "modes/Mode.h"
#include "settings/KeyValue.h"
#include "settings/Paths.h"
#include "settings/RegularFile.h"

namespace orvex {

namespace {

const std::string extension = ".vxp";

struct RangeLine {
    const char* key;  // without the colon
    int axis;
    bool maximum;
};

constexpr RangeLine rangeLines[] = {
    {"XMin", AxisX, false}, {"XMax", AxisX, true},  {"YMin", AxisY, false},
    {"YMax", AxisY, true},  {"ZMin", AxisZ, false}, {"ZMax", AxisZ, true},
};

// Splits on LF and drops a CR before it, so files written on any platform read
// the same.
std::vector<std::string> ReadLines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

bool Mode::IsValidPresetName(const std::string& presetName) {
    return !presetName.empty() &&
           presetName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string Mode::PresetPath(const std::string& presetName) const {
    return presetDirectory + presetName + extension;
}

bool Mode::PresetExists(const std::string& presetName) const {
    return IsValidPresetName(presetName) && FileExists(PresetPath(presetName));
}

std::vector<std::string> Mode::ListPresets() const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(presetDirectory, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string fileName = it->path().filename().string();
        if (fileName.size() > extension.size() &&
            fileName.compare(fileName.size() - extension.size(), extension.size(), extension) ==
                0) {
            names.push_back(fileName.substr(0, fileName.size() - extension.size()));
        }
    }
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), "");
    return names;
}

bool Mode::DeletePreset(const std::string& presetName) const {
    if (!IsValidPresetName(presetName)) return false;
    std::error_code error;
    return std::filesystem::remove(PresetPath(presetName), error);
}

bool Mode::EnsurePresetDirectories() const {
    return EnsureDirectory(presetRoot) && EnsureDirectory(presetDirectory);
}

bool Mode::LoadPreset(const std::string& presetName, AxisRangeTarget& xAxis, AxisRangeTarget& yAxis,
                      AxisRangeTarget& zAxis) {
    if (!IsValidPresetName(presetName)) return false;
    if (!EnsurePresetDirectories()) return false;
    StopNotes();

    // A missing file loads nothing; a FIFO, a device, a directory or a file
    // over the size limit is an unreadable preset, and the load fails.
    const std::optional<std::string> content = ReadSmallRegularFile(PresetPath(presetName));
    std::error_code missing;
    if (!content && std::filesystem::exists(PresetPath(presetName), missing)) return false;
    std::istringstream in(content.value_or(std::string()));
    {
        AxisRangeTarget* targets[3] = {&xAxis, &yAxis, &zAxis};
        const std::string modeLine = "Mode:" + name;
        bool modeChecked = false;
        for (const std::string& line : ReadLines(in)) {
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
            } else if (!ReadPresetLine(line)) {
                return false;
            }
        }
    }
    UpdatePanel();
    return true;
}

bool Mode::SavePreset(const std::string& presetName, const Ranges& ranges) {
    if (!IsValidPresetName(presetName)) return false;
    if (!EnsurePresetDirectories()) return false;

    std::ostringstream out;
    out << "Mode:" << name << '\n';
    for (const RangeLine& range : rangeLines) {
        if (!rangeFixed[range.axis]) {
            out << range.key << ':' << ranges[range.axis * 2 + (range.maximum ? 1 : 0)] << '\n';
        }
    }
    if (!WritePresetSection(out)) return false;
    // A full disk or a failing device never leaves a truncated preset behind.
    return ReplaceFileContents(PresetPath(presetName), out.str());
}

}  // namespace orvex
