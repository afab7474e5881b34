#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>

#include "modes/ControlEntry.h"

namespace orvex {

// A mode's rows (or steps), which the GUI thread or a command writes while
// the worker reads them. Each is one atomic pointer to an immutable value,
// so a reader always gets the four fields of one write. Every distinct value
// ever stored is kept, once, for the table's life, so none is freed under a
// reader: the lists offer 16 channels by 129 numbers, and a preset file
// adds a few per entry the first time it is loaded.
class EntryTable {
public:
    explicit EntryTable(std::size_t count);
    EntryTable(const EntryTable&) = delete;
    EntryTable& operator=(const EntryTable&) = delete;

    // Index must be below the count the table was made with.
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
