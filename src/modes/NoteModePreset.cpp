// The note mode's section of a preset file: per quadrant q and step n the
// lines "Quadrant" + q + "Seq" + n + "Enabled:", "Channel:" and "Note:".

#include <ostream>

#include "base/KeyValue.h"
#include "modes/NoteMode.h"

namespace orvex {

void NoteMode::WritePresetSection(std::ostream& out) const {
    for (int quadrant = 0; quadrant < quadrantCount; ++quadrant) {
        for (int index = 0; index < stepCount; ++index) {
            const ControlEntry step = Step(quadrant, index);
            const std::string key =
                "Quadrant" + std::to_string(quadrant + 1) + "Seq" + std::to_string(index + 1);
            out << key << "Enabled:" << (step.enabled ? '1' : '0') << '\n';
            out << key << "Channel:" << step.channel << '\n';
            out << key << "Note:" << step.number << '\n';
        }
    }
}

void NoteMode::ReadPresetLine(const std::string& line) {
    if (line.size() <= 13 || !line.starts_with("Quadrant") || line.compare(9, 3, "Seq") != 0) {
        return;
    }
    // Quadrant and step numbers that are no digit, or out of range: not a
    // line of ours.
    const int quadrant = DigitAt(line, 8) - 1;
    const int step = DigitAt(line, 12) - 1;
    if (quadrant >= RegionCount() || !IsStep(quadrant, step)) return;

    ControlEntry entry = Step(quadrant, step);
    const std::string key = line.substr(0, 13);
    if (HasKey(line, key + "Enabled")) {
        entry.enabled = ReadBoolValue(key + "Enabled", line, false);
    } else if (HasKey(line, key + "Channel")) {
        entry.channel = ReadIntValue(key + "Channel", line, 0);
    } else if (HasKey(line, key + "Note")) {
        entry.number = ReadIntValue(key + "Note", line, 0);
    } else {
        return;
    }
    steps.Set(IndexOf(quadrant, step), entry);
}

}  // namespace orvex
