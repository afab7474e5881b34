/*
 * Builds the list of rows the MIDI Map shows for a mode, pairing each enabled incremental row or
 * note step with what the port last sent for it. MidiMapRows picks the builder by the mode's
 * dynamic type. Each builder walks groups and then rows in panel order, skips disabled entries,
 * and fills lastValue from SentValues.
 */
#include "modes/MidiMap.h"

#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex {

namespace {

const char* const axisNames[3] = {"X Axis", "Y Axis", "Z Axis"};

// The highest note whose last message on channel was a Note On; none if no
// note sounds there.
int SoundingNote(const SentValues& sent, int channel) {
    // Counts down from 127, so the first hit is the highest: with notes 40 and 64 sounding it
    // returns 64. A Note Off leaves 0, so that note no longer counts.
    for (int note = 127; note >= 0; --note) {
        if (sent.Note(channel, note) > 0) return note;
    }
    return SentValues::none;
}

void AddIncrementalRows(const IncrementalMode& mode, const SentValues& sent,
                        std::vector<MidiMapRow>& rows) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!mode.IsAxisOn(axis)) continue;
        for (int row = 0; row < IncrementalMode::rowCount; ++row) {
            const ControlEntry entry = mode.Row(axis, row);
            if (!entry.enabled) continue;
            // Fields follow MidiMapRow's order; a negative number marks a Note Range row, which is
            // a note row with no fixed note.
            MidiMapRow line{axisNames[axis],
                            axis,
                            row,
                            entry.channel,
                            entry.number,
                            entry.number < 0,
                            entry.reverse,
                            SentValues::none};
            // A Note Range row has no note of its own, so it shows whichever note sounds highest
            // on its channel.
            line.lastValue = line.isNote ? SoundingNote(sent, line.channel)
                                         : sent.Controller(line.channel, line.number);
            rows.push_back(line);
        }
    }
}

void AddNoteRows(const NoteMode& mode, const SentValues& sent, std::vector<MidiMapRow>& rows) {
    for (int quadrant = 0; quadrant < NoteMode::quadrantCount; ++quadrant) {
        for (int step = 0; step < NoteMode::stepCount; ++step) {
            const ControlEntry entry = mode.Step(quadrant, step);
            if (!entry.enabled) continue;
            // Steps are always notes and never reversed; the label counts quadrants from 1, so
            // quadrant 0 reads "Quadrant 1".
            MidiMapRow line{"Quadrant " + std::to_string(quadrant + 1),
                            quadrant,
                            step,
                            entry.channel,
                            entry.number,
                            true,
                            false,
                            SentValues::none};
            line.lastValue = sent.Note(line.channel, line.number);
            rows.push_back(line);
        }
    }
}

}  // namespace

std::vector<MidiMapRow> MidiMapRows(const Mode& mode, const SentValues& sent) {
    std::vector<MidiMapRow> rows;
    // A mode of any other type matches neither cast and gets an empty list.
    if (const auto* incremental = dynamic_cast<const IncrementalMode*>(&mode)) {
        AddIncrementalRows(*incremental, sent, rows);
    } else if (const auto* note = dynamic_cast<const NoteMode*>(&mode)) {
        AddNoteRows(*note, sent, rows);
    }
    return rows;
}

}  // namespace orvex
