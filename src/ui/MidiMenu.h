#pragma once

#include <string>
#include <vector>

class wxMenu;

namespace orvex {

// The MIDI menu: item 150 + i names output i, and exactly one of them is
// checked, the chosen output. The items are check items that the program keeps
// exclusive rather than radio items, because GTK sends nothing for a click on
// the radio item that is already checked, and choosing the checked output
// again must reopen it (what a performer does after a JACK restart).

// Fills an empty menu with one item per output, item `chosen` checked. With
// no outputs it holds one disabled item, "No MIDI outputs", so that the menu
// still opens as a menu and says why it offers nothing.
void FillMidiMenu(wxMenu* menu, const std::vector<std::string>& outputNames, int chosen);

// Checks output `index` and unchecks every other output.
void CheckMidiOutput(wxMenu* menu, int index);

}  // namespace orvex
