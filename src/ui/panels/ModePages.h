#pragma once

#include <memory>
#include <vector>

#include <wx/window.h>

#include "modes/Mode.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

class IncrementalModePanel;
class NoteModePanel;

// The modes' settings pages, hidden children of the main window at
// (390, 100), one per mode, each editing its mode. The window hierarchy owns
// the pages; this only finds, shows and refreshes them.
class ModePages {
public:
    ModePages(wxWindow* parent, const std::vector<std::unique_ptr<Mode>>& modes,
              StaticTextMarker* marker);

    // Shows mode's page alone, with mode's values, and the marker as mode
    // has it.
    void ShowOnly(const Mode& mode);
    void Move(int x, int y);
    // Shows mode's values on its page and in the marker when the mode
    // changed since they were last shown (or always, when forced: after a
    // command the window ran).
    void Refresh(const Mode& mode, bool force = false);

    // Null when there is no such mode.
    IncrementalModePanel* IncrementalPage() const { return incrementalPage; }
    NoteModePanel* NotePage() const { return notePage; }

private:
    wxWindow* PageOf(const Mode& mode) const;

    StaticTextMarker* marker;
    IncrementalModePanel* incrementalPage = nullptr;
    NoteModePanel* notePage = nullptr;
    const Mode* incrementalMode = nullptr;
    const Mode* noteMode = nullptr;
    // Per page, the mode's change count it shows.
    unsigned incrementalShown = 0;
    unsigned noteShown = 0;
};

}  // namespace orvex
