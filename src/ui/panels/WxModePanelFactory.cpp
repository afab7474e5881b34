/*
 * Makes the incremental and note settings pages on request. Each panel is created at one spot
 * under the parent, then given its controls and marker, then hidden. The factory keeps a pointer
 * to the last page of each kind so the window can reach it, while the window hierarchy frees the
 * pages.
 */
#include "ui/panels/WxModePanelFactory.h"

#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/NoteModePanel.h"

namespace orvex {

namespace {
const wxPoint panelPosition(390, 100);
}

IncrementalPanelView* WxModePanelFactory::CreateIncrementalPanel(EntryList* entries[3],
                                                                 ModifiedMarker* marker) {
    auto* panel = new IncrementalModePanel(parent, wxID_ANY, panelPosition);
    // Controls come after the panel exists, built from the entry lists and marker passed in.
    panel->CreateControls(entries, marker);
    panel->Hide();
    incrementalPage = panel;
    return panel;
}

NotePanelView* WxModePanelFactory::CreateNotePanel(int quadrantCount,
                                                   std::vector<EntryList*> sequences,
                                                   ModifiedMarker* marker) {
    auto* panel = new NoteModePanel(parent, wxID_ANY, panelPosition, quadrantCount);
    panel->CreateControls(sequences, marker);
    panel->Hide();
    notePage = panel;
    return panel;
}

}  // namespace orvex
