// The incremental mode's section of a preset file: per axis L (X, Y, Z) the
// line L + "AxisEnabled:" and, per row r, L + "AxisControl" + r + "Enabled:",
// "Channel:", "Control:" and "Reverse:".

#include <ostream>

#include "base/KeyValue.h"
#include "modes/IncrementalMode.h"

namespace orvex {

namespace {

constexpr char axisLetters[3] = {'X', 'Y', 'Z'};

char Flag(bool value) { return value ? '1' : '0'; }

}  // namespace

void IncrementalMode::WritePresetSection(std::ostream& out) const {
    for (int axis = 0; axis < 3; ++axis) {
        const std::string prefix = std::string(1, axisLetters[axis]) + "Axis";
        out << prefix << "Enabled:" << Flag(IsAxisOn(axis)) << '\n';
        for (int row = 0; row < rowCount; ++row) {
            const ControlEntry entry = Row(axis, row);
            const std::string key = prefix + "Control" + std::to_string(row + 1);
            out << key << "Enabled:" << Flag(entry.enabled) << '\n';
            out << key << "Channel:" << entry.channel << '\n';
            out << key << "Control:" << entry.number << '\n';
            out << key << "Reverse:" << Flag(entry.reverse) << '\n';
        }
    }
}

void IncrementalMode::ReadPresetLine(const std::string& line) {
    if (line.size() <= 5) return;
    int axis = -1;
    for (int candidate = 0; candidate < 3; ++candidate) {
        if (line.starts_with(std::string(1, axisLetters[candidate]) + "Axis")) axis = candidate;
    }
    if (axis < 0) return;
    const std::string prefix = line.substr(0, 5);

    if (HasKey(line, prefix + "Enabled")) {
        axisOn[static_cast<std::size_t>(axis)] = ReadBoolValue(prefix + "Enabled", line, true);
        return;
    }
    if (line.size() <= 13 || line.compare(5, 7, "Control") != 0) return;
    // A row number that is no digit, or outside 1..4: not a line of ours.
    const int row = DigitAt(line, 12) - 1;
    if (!IsRow(axis, row)) return;

    ControlEntry entry = Row(axis, row);
    const std::string key = line.substr(0, 13);
    if (HasKey(line, key + "Enabled")) {
        entry.enabled = ReadBoolValue(key + "Enabled", line, false);
    } else if (HasKey(line, key + "Channel")) {
        entry.channel = ReadIntValue(key + "Channel", line, 0);
    } else if (HasKey(line, key + "Control")) {
        entry.number = ReadIntValue(key + "Control", line, 0);
    } else if (HasKey(line, key + "Reverse")) {
        entry.reverse = ReadBoolValue(key + "Reverse", line, false);
    } else {
        return;
    }
    rows.Set(static_cast<std::size_t>(axis * rowCount + row), entry);
}

}  // namespace orvex
