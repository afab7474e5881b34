/*
 * Builds a hidden settings panel at one spot for each mode in the list that is an incremental or a
 * note mode, and remembers which mode each panel edits and the change count it last showed.
 * ShowOnly force-refreshes the chosen mode's panel, then shows that panel and hides the other.
 * Refresh redraws a panel only when its mode's Changes() count moved since the last showing, and
 * then lets the marker look at the mode. Move shifts both panels together.
 */
#include "ui/panels/ModePages.h"

#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/NoteModePanel.h"

namespace orvex {

namespace {
const wxPoint panelPosition(390, 100);
}

ModePages::ModePages(wxWindow* parent, const std::vector<std::unique_ptr<Mode>>& modes,
                     StaticTextMarker* marker)
    : marker(marker) {
    for (const std::unique_ptr<Mode>& mode : modes) {
        // dynamic_cast picks the page type; a mode of neither type gets no page.
        if (auto* incremental = dynamic_cast<IncrementalMode*>(mode.get())) {
            incrementalPage =
                new IncrementalModePanel(parent, wxID_ANY, panelPosition, *incremental, marker);
            incrementalPage->Hide();
            incrementalMode = incremental;
            // Starting from the mode's current count means a first unforced Refresh does nothing
            // until the mode changes.
            incrementalShown = incremental->Changes();
        } else if (auto* note = dynamic_cast<NoteMode*>(mode.get())) {
            notePage = new NoteModePanel(parent, wxID_ANY, panelPosition, *note, marker);
            notePage->Hide();
            noteMode = note;
            noteShown = note->Changes();
        }
    }
}

wxWindow* ModePages::PageOf(const Mode& mode) const {
    if (&mode == incrementalMode) return incrementalPage;
    if (&mode == noteMode) return notePage;
    return nullptr;
}

void ModePages::ShowOnly(const Mode& mode) {
    // Forced, so the page is redrawn and the marker updated even when the count has not moved,
    // before the page becomes visible.
    Refresh(mode, true);
    for (wxWindow* page :
         {static_cast<wxWindow*>(incrementalPage), static_cast<wxWindow*>(notePage)}) {
        // PageOf gives null for a mode without a page, so then every page is hidden.
        if (page != nullptr) page->Show(page == PageOf(mode));
    }
}

void ModePages::Move(int x, int y) {
    if (incrementalPage != nullptr) incrementalPage->Move(x, y);
    if (notePage != nullptr) notePage->Move(x, y);
}

void ModePages::Refresh(const Mode& mode, bool force) {
    const unsigned changes = mode.Changes();
    // Example: the page showed count 3 and the mode now reports 4, so 4 is stored and the page
    // redrawn; a later unforced call at 4 does nothing.
    if (&mode == incrementalMode && (force || changes != incrementalShown)) {
        incrementalShown = changes;
        incrementalPage->ShowMode();
    } else if (&mode == noteMode && (force || changes != noteShown)) {
        noteShown = changes;
        notePage->ShowMode();
    } else if (!force) {
        return;
    }
    if (marker != nullptr) marker->Observe(mode);
}

}  // namespace orvex
