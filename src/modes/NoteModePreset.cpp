// The note mode's section of a preset file: per quadrant q and step n the
// lines "Quadrant" + q + "Seq" + n + "Enabled:", "Channel:" and "Note:".

#include <algorithm>
#include <ostream>

#include "base/KeyValue.h"
#include "modes/NoteMode.h"

namespace orvex {

bool NoteMode::WritePresetSection(std::ostream& out) {
    for (int quadrant = 0; quadrant < QuadrantCount(); ++quadrant) {
        const NoteQuadrantView* view = panel ? &panel->GetQuadrantPanel(quadrant) : nullptr;
        EntryList& steps = sequences[quadrant];
        for (int index = 0; index < static_cast<int>(steps.size()); ++index) {
            ControlEntry& step = *steps[index];
            // The steps take what the panel shows before they are written.
            if (view != nullptr) {
                step.enabled = view->IsEntryEnabled(index);
                step.channel = view->GetEntryChannel(index);
                step.number = view->GetEntryNumber(index);
            }
            const std::string key =
                "Quadrant" + std::to_string(quadrant + 1) + "Seq" + std::to_string(index + 1);
            out << key << "Enabled:" << (step.enabled ? '1' : '0') << '\n';
            out << key << "Channel:" << step.channel << '\n';
            out << key << "Note:" << step.number << '\n';
        }
    }
    return true;
}

bool NoteMode::ReadPresetLine(std::string line) {
    if (line.size() <= 13 || !line.starts_with("Quadrant") || line.compare(9, 3, "Seq") != 0) {
        return true;
    }
    // Quadrant and step numbers that are no digit, or out of range: not a
    // line of ours.
    const int quadrant = DigitAt(line, 8);
    const int step = DigitAt(line, 12);
    if (quadrant < 1 || quadrant > std::min(regionCount, QuadrantCount())) return true;
    if (step < 1 || step > static_cast<int>(sequences[quadrant - 1].size())) return true;

    ControlEntry& entry = *sequences[quadrant - 1][step - 1];
    const std::string key = line.substr(0, 13);
    if (line.starts_with(key + "Enabled:")) {
        entry.enabled = ReadBoolValue(key + "Enabled", line, false);
    } else if (line.starts_with(key + "Channel:")) {
        entry.channel = ReadIntValue(key + "Channel", line, 0);
    } else if (line.starts_with(key + "Note:")) {
        entry.number = ReadIntValue(key + "Note", line, 0);
    }
    return true;
}

}  // namespace orvex
