#pragma once

#include <wx/window.h>

#include "modes/PanelViews.h"

namespace orvex {

class IncrementalModePanel;
class NoteModePanel;

// Creates the modes' settings pages as hidden children of the main window at
// (390, 100). The window hierarchy owns them.
class WxModePanelFactory : public ModePanelFactory {
public:
    explicit WxModePanelFactory(wxWindow* parent) : parent(parent) {}

    IncrementalPanelView* CreateIncrementalPanel(EntryList* entries[3],
                                                 ModifiedMarker* marker) override;
    NotePanelView* CreateNotePanel(int quadrantCount, std::vector<EntryList*> sequences,
                                   ModifiedMarker* marker) override;

    // The pages made last, for the window to select rows in; null before.
    IncrementalModePanel* IncrementalPage() const { return incrementalPage; }
    NoteModePanel* NotePage() const { return notePage; }

private:
    wxWindow* parent;
    IncrementalModePanel* incrementalPage = nullptr;
    NoteModePanel* notePage = nullptr;
};

}  // namespace orvex
