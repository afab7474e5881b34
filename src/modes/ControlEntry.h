#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>

#include "midi/MidiPort.h"

namespace orvex {

// One row of the incremental mode or one step of the note mode. A preset
// file may hold a channel or number no MIDI wire can carry; it is kept as it
// is, written back as it was, and sends nothing.
struct ControlEntry {
    bool enabled = false;
    int channel = 0;  // 0..15 on the wire
    int number = 0;   // controller, note, or -1 for "Note Range"
    bool reverse = false;
    auto operator<=>(const ControlEntry&) const = default;
};

// The entry's number played as a note on its channel.
inline int SendNoteOn(MidiPort* port, const ControlEntry& entry, int velocity) {
    return SendNoteOn(port, entry.channel, entry.number, velocity);
}
inline int SendNoteOff(MidiPort* port, const ControlEntry& entry, int velocity) {
    return SendNoteOff(port, entry.channel, entry.number, velocity);
}

// A mode's rows (or steps), which the GUI thread or a command writes while
// the worker reads them. Each is one atomic pointer to an immutable value,
// so a reader always gets the four fields of one write. The values are
// interned for the table's life: the few a user or a preset can choose,
// each stored once, never freed under a reader.
class EntryTable {
public:
    explicit EntryTable(std::size_t count);
    EntryTable(const EntryTable&) = delete;
    EntryTable& operator=(const EntryTable&) = delete;

    std::size_t Size() const { return count; }
    // Index must be below Size().
    ControlEntry Get(std::size_t index) const {
        return *cells[index].load(std::memory_order_acquire);
    }
    void Set(std::size_t index, const ControlEntry& entry);
    // Every entry back to the default one.
    void Clear();

private:
    const ControlEntry* Intern(const ControlEntry& entry);

    std::size_t count;
    std::unique_ptr<std::atomic<const ControlEntry*>[]> cells;
    // Writers only; nodes of a set never move, so readers need no lock.
    std::mutex valuesMutex;
    std::set<ControlEntry> values;
};

}  // namespace orvex
