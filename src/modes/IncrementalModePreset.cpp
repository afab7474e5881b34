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

bool IncrementalMode::WritePresetSection(std::ostream& out) {
    for (int axis = 0; axis < 3; ++axis) {
        const std::string prefix = std::string(1, axisLetters[axis]) + "Axis";
        // What the panel shows is what the user saves; without a panel, the
        // mode's own data.
        const IncrementalAxisView* view = axisViews[axis];
        const EntryList& rows = controls[axis];
        out << prefix << "Enabled:" << Flag(view ? view->IsAxisEnabled() : axisEnabled[axis])
            << '\n';
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const ControlEntry& entry = *rows[row];
            const std::string key = prefix + "Control" + std::to_string(row + 1);
            out << key
                << "Enabled:" << Flag(view ? view->IsEntryEnabled(row) : entry.enabled.load())
                << '\n';
            out << key << "Channel:" << (view ? view->GetEntryChannel(row) : entry.channel.load())
                << '\n';
            out << key << "Control:" << (view ? view->GetEntryNumber(row) : entry.number.load())
                << '\n';
            out << key
                << "Reverse:" << Flag(view ? view->IsEntryReversed(row) : entry.reverse.load())
                << '\n';
        }
    }
    return true;
}

bool IncrementalMode::ReadPresetLine(std::string line) {
    if (line.size() <= 5) return true;
    int axis = -1;
    for (int candidate = 0; candidate < 3; ++candidate) {
        if (line.starts_with(std::string(1, axisLetters[candidate]) + "Axis")) axis = candidate;
    }
    if (axis < 0) return true;
    const std::string prefix = line.substr(0, 5);

    if (line.starts_with(prefix + "Enabled:")) {
        axisEnabled[axis] = ReadBoolValue(prefix + "Enabled", line, true);
        return true;
    }
    if (line.size() <= 13 || line.compare(5, 7, "Control") != 0) return true;
    // A row number that is no digit, or outside 1..4: not a line of ours.
    const int row = DigitAt(line, 12);
    if (row < 1 || row > static_cast<int>(controls[axis].size())) return true;

    ControlEntry& entry = *controls[axis][row - 1];
    const std::string key = line.substr(0, 13);
    if (line.starts_with(key + "Enabled:")) {
        entry.enabled = ReadBoolValue(key + "Enabled", line, false);
    } else if (line.starts_with(key + "Channel:")) {
        entry.channel = ReadIntValue(key + "Channel", line, 0);
    } else if (line.starts_with(key + "Control:")) {
        entry.number = ReadIntValue(key + "Control", line, 0);
    } else if (line.starts_with(key + "Reverse:")) {
        entry.reverse = ReadBoolValue(key + "Reverse", line, false);
    }
    return true;
}

}  // namespace orvex
