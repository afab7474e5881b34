/*
 * Each cell points into a set of interned values, so equal entries share one node; Set only swaps
 * that pointer with release order, which pairs with the acquire load in Get.
 */
#include "modes/EntryTable.h"

namespace orvex {

EntryTable::EntryTable(std::size_t count)
    : count(count), cells(std::make_unique<std::atomic<const ControlEntry*>[]>(count)) {
    Clear();
}

const ControlEntry* EntryTable::Intern(const ControlEntry& entry) {
    std::lock_guard lock(valuesMutex);
    return &*values.insert(entry).first;
}

void EntryTable::Set(std::size_t index, const ControlEntry& entry) {
    if (index >= count) return;
    cells[index].store(Intern(entry), std::memory_order_release);
}

void EntryTable::Clear() {
    const ControlEntry* cleared = Intern(ControlEntry{});
    for (std::size_t index = 0; index < count; ++index) {
        cells[index].store(cleared, std::memory_order_release);
    }
}

}  // namespace orvex
