/*
 * Builds and runs the mode and preset controls on the main frame, always acting on the session's
 * current mode. CreateNames must run before CreateChoosers, because CreateChoosers writes
 * modeNameText, and the Layout methods move controls those two made. Choosing a mode switches the
 * session, refills the preset chooser and updates the axis panels and mode pages through the Peers
 * handed in. Loading, reloading, deleting and saving presets go through the session or the current
 * Mode, and failures are reported in warning boxes. The chooser is refilled from ListPresets after
 * each change to the preset files.
 */
#include "ui/PresetBar.h"

#include <string>
#include <utility>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "modes/Mode.h"
#include "tracking/TrackingSession.h"
#include "ui/Dialogs.h"
#include "ui/MainFrameIds.h"
#include "ui/PresetChooser.h"
#include "ui/panels/AxisPanel.h"
#include "ui/panels/ModePages.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

namespace {

// Preset names cross to the core as UTF-8.
std::string ToFileName(const wxString& name) { return name.utf8_string(); }

// The preset's file name as the core spells it, for the warnings.
wxString PresetFileName(const wxString& name) {
    return wxString::FromUTF8(PresetFiles::FileName(ToFileName(name)));
}

void ShowWarning(wxWindow* parent, const wxString& text, const wxString& caption) {
    ShowMessageBox(parent, text, caption, wxOK | wxICON_EXCLAMATION);
}

}  // namespace

PresetBar::PresetBar(wxFrame* frame, TrackingSession& session) : frame(frame), session(&session) {}

Mode& PresetBar::CurrentMode() { return session->CurrentMode(); }

void PresetBar::CreateNames() {
    // These positions are only initial; LayoutNames moves the texts.
    auto text = [this](const wxString& label, const wxPoint& position, const wxSize& size) {
        return new wxStaticText(frame, wxID_ANY, label, position, size, 0, "staticText");
    };
    modeCaption = text("Mode", wxPoint(20, 320), wxSize(60, 20));
    modeNameText = text("", wxPoint(90, 320), wxSize(60, 20));
    presetCaption = text("Preset", wxPoint(20, 340), wxSize(60, 20));
    presetNameText = text("", wxPoint(90, 340), wxSize(60, 20));
}

void PresetBar::CreateChoosers(Peers chosenPeers) {
    peers = std::move(chosenPeers);
    auto text = [this](const wxString& label, const wxPoint& position) {
        return new wxStaticText(frame, wxID_ANY, label, position, wxSize(50, 20), 0, "staticText");
    };
    auto button = [this](int id, const wxString& label, const wxPoint& position) {
        return new wxButton(frame, id, label, position, wxSize(50, 20), 0, wxDefaultValidator,
                            "button");
    };

    presetNames.clear();
    for (const auto& name : CurrentMode().ListPresets()) presetNames.Add(wxString::FromUTF8(name));

    modeComboCaption = text("Mode", wxPoint(390, 24));
    wxArrayString modeNames;
    for (const auto& mode : session->Modes()) modeNames.Add(wxString::FromUTF8(mode->GetName()));
    modeCombo = new wxComboBox(frame, IdModeCombo, "", wxPoint(440, 20), wxSize(120, 20), modeNames,
                               wxCB_READONLY, wxDefaultValidator, "comboBox");
    // The combo's indexes are assumed to follow the order of session->Modes(), as filled just
    // above.
    modeCombo->SetSelection(session->CurrentModeIndex());
    modeNameText->SetLabel(wxString::FromUTF8(CurrentMode().GetName()));

    presetComboCaption = text("Presets", wxPoint(390, 44));
    presetCombo = new PresetChooser(frame, IdPresetCombo, wxPoint(440, 40), wxSize(120, 20));
    presetCombo->SetItems(presetNames);
    // With no presets, index 0 is out of range, so nothing is chosen and the value stays empty.
    presetCombo->SetSelection(0);

    initButton = button(IdInitButton, "Init", wxPoint(570, 20));
    reloadButton = button(IdReloadButton, "Reload", wxPoint(570, 40));
    deleteButton = button(IdDeleteButton, "Delete", wxPoint(620, 40));
    saveButton = button(IdSaveButton, "Save", wxPoint(670, 40));
    saveAsButton = button(IdSaveAsButton, "Save As", wxPoint(720, 40));
    // Reload, Delete and Save stay disabled until a preset is chosen or FillPresetChooser finds
    // entries.
    reloadButton->Disable();
    deleteButton->Disable();
    saveButton->Disable();

    // The handlers are bound on the frame: command events from its controls reach it and are
    // routed by control id.
    frame->Bind(wxEVT_COMBOBOX, &PresetBar::OnModeSelected, this, IdModeCombo);
    frame->Bind(wxEVT_COMBOBOX, &PresetBar::OnPresetSelected, this, IdPresetCombo);
    frame->Bind(wxEVT_BUTTON, &PresetBar::OnInitButton, this, IdInitButton);
    frame->Bind(wxEVT_BUTTON, &PresetBar::OnReload, this, IdReloadButton);
    frame->Bind(wxEVT_BUTTON, &PresetBar::OnDelete, this, IdDeleteButton);
    frame->Bind(wxEVT_BUTTON, &PresetBar::OnSave, this, IdSaveButton);
    frame->Bind(wxEVT_BUTTON, &PresetBar::OnSaveAs, this, IdSaveAsButton);
}

void PresetBar::LayoutNames(int x, int y) {
    modeCaption->Move(x + 20, y);
    modeNameText->Move(x + 90, y);
    presetCaption->Move(x + 20, y + 20);
    presetNameText->Move(x + 90, y + 20);
}

void PresetBar::LayoutChoosers(int x, int y) {
    modeComboCaption->Move(x, y + 24);
    modeCombo->Move(x + 50, y + 20);
    presetComboCaption->Move(x, y + 44);
    presetCombo->Move(x + 50, y + 40);
    initButton->Move(x + 180, y + 20);
    reloadButton->Move(x + 180, y + 40);
    deleteButton->Move(x + 230, y + 40);
    saveButton->Move(x + 280, y + 40);
    saveAsButton->Move(x + 330, y + 40);
    // peers.modifiedMarker is dereferenced here, so CreateChoosers must have received a non-null
    // one.
    peers.modifiedMarker->Move(x + 172, y + 45);
}

void PresetBar::ChoosePreset(const std::string& name) {
    // A name that is not found gives wxNOT_FOUND, which leaves nothing chosen. OnPresetSelected
    // then still enables the buttons, and LoadChosenPreset returns at once on the empty value.
    presetCombo->SetSelection(presetCombo->FindString(wxString::FromUTF8(name), true));
    wxCommandEvent chosen(wxEVT_COMBOBOX, IdPresetCombo);
    OnPresetSelected(chosen);
}

void PresetBar::OnModeSelected(wxCommandEvent&) {
    const int chosen = modeCombo->GetSelection();
    // No selection (-1) or an index beyond the session's modes is ignored.
    if (chosen < 0 || chosen >= static_cast<int>(session->Modes().size())) return;

    Mode& newMode = session->SwitchMode(chosen);
    modeNameText->SetLabel(wxString::FromUTF8(newMode.GetName()));
    FillPresetChooser();
    // Each axis panel shows 0 and then switches to the new mode; all three panels must be set in
    // peers.
    for (AxisPanel* axisPanel : {peers.xAxisPanel, peers.yAxisPanel, peers.zAxisPanel}) {
        axisPanel->ShowValue(0);
        axisPanel->UseMode(newMode);
    }
    peers.modePages->ShowOnly(newMode);
    // The window's own part runs last, after the pages show the new mode.
    peers.modeShown(newMode);
}

// Refills the chooser from the current mode's files and selects the mode's preset name. A name
// that is not in the list leaves the value empty.
void PresetBar::FillPresetChooser() {
    Mode& mode = CurrentMode();
    presetNames.clear();
    for (const std::string& name : mode.ListPresets()) presetNames.Add(wxString::FromUTF8(name));

    presetCombo->SetItems(presetNames);
    // The preset name of a mode that has none is "", the first entry.
    presetCombo->SetSelection(
        presetCombo->FindString(wxString::FromUTF8(mode.GetPresetName()), true));

    // The marker view is pointed at the current mode on every refill, including after a mode
    // switch.
    peers.markerView->Observe(mode);
    // The buttons depend on the list having entries, not on a match: a mode whose preset name is
    // missing still enables them and shows an empty preset name.
    const bool hasEntries = presetCombo->GetCount() > 0;
    presetNameText->SetLabel(hasEntries ? presetCombo->GetValue() : wxString());
    // A disabled button keeping the focus would swallow the shortcuts.
    const wxWindow* focus = wxWindow::FindFocus();
    // Focus is moved off a button before that button is disabled.
    if (!hasEntries && (focus == reloadButton || focus == deleteButton || focus == saveButton)) {
        presetCombo->SetFocus();
    }
    reloadButton->Enable(hasEntries);
    deleteButton->Enable(hasEntries);
    saveButton->Enable(hasEntries);
}

void PresetBar::LoadChosenPreset() {
    const wxString name = presetCombo->GetValue();
    // An empty value means nothing is chosen, so there is nothing to load.
    if (name.empty()) return;
    const bool loaded = session->LoadPreset(ToFileName(name));
    // The range fields show the mode's ranges as loaded, and store them as
    // the fields hold them.
    for (AxisPanel* axisPanel : {peers.xAxisPanel, peers.yAxisPanel, peers.zAxisPanel}) {
        // The panels and pages are refreshed even when loading fails, so they show the mode as it
        // stands after the attempt.
        axisPanel->UseMode(CurrentMode());
    }
    peers.modePages->Refresh(CurrentMode(), true);
    if (loaded) {
        // The preset name in the strip changes only on success.
        presetNameText->SetLabel(name);
    } else {
        ShowWarning(frame, "Unable to load " + PresetFileName(name), "Load");
    }
}

void PresetBar::OnPresetSelected(wxCommandEvent&) {
    // A choice always enables the buttons, even when the name turns out empty.
    reloadButton->Enable();
    deleteButton->Enable();
    saveButton->Enable();
    LoadChosenPreset();
}

void PresetBar::OnInitButton(wxCommandEvent&) {
    // Init resets the mode's settings and leaves the preset chooser as it is.
    session->ResetMode();
    peers.modePages->Refresh(CurrentMode(), true);
}

void PresetBar::OnReload(wxCommandEvent&) { LoadChosenPreset(); }

void PresetBar::OnDelete(wxCommandEvent&) {
    const wxString name = presetCombo->GetValue();
    if (name.empty()) return;
    // A failed delete warns but still refills the chooser, so the list matches the files either
    // way.
    if (!CurrentMode().DeletePreset(ToFileName(name))) {
        ShowWarning(frame, "Unable to delete " + PresetFileName(name), "Delete");
    }
    // The mode keeps its preset name: a deleted loaded preset leaves the
    // chooser with nothing selected.
    FillPresetChooser();
}

void PresetBar::OnSave(wxCommandEvent&) {
    const wxString name = presetCombo->GetValue();
    if (name.empty()) return;
    Mode& mode = CurrentMode();
    // Only a successful save re-observes the mode in the marker view; a failure leaves the marker
    // view as it was.
    if (mode.SavePreset(ToFileName(name))) {
        peers.markerView->Observe(mode);
    } else {
        ShowWarning(frame, "Unable to save.  Please make sure the filename is valid.", "Save");
    }
}

void PresetBar::OnSaveAs(wxCommandEvent&) {
    Mode& mode = CurrentMode();
    // Every return to the dialog shows what was typed last.
    wxString typed = presetCombo->GetCount() > 0 ? presetCombo->GetValue() : wxString();
    // Each failure or declined overwrite returns to the entry; Cancel ends the loop without
    // saving.
    while (ShowTextEntry(frame, "Enter a filename", "Save As", typed) == wxID_OK) {
        const std::string name = ToFileName(typed);
        // The first try never overwrites. NeedsOverwrite asks the user: No goes back to the entry,
        // and Yes retries with overwrite on.
        SaveAsResult result = mode.SavePresetAs(name, false);
        if (result == SaveAsResult::NeedsOverwrite) {
            const int answer = ShowMessageBox(
                frame, "A preset with this name already exists. Do you wish to overwrite it?",
                "Overwrite", wxYES_NO | wxICON_QUESTION);
            if (answer != wxYES) continue;
            result = mode.SavePresetAs(name, true);
        }
        if (result == SaveAsResult::InvalidName) {
            ShowWarning(frame, "Please enter a valid filename", "Save As");
            continue;
        }
        // Any result other than Saved, including a failed overwrite retry, reports the problem and
        // asks again.
        if (result != SaveAsResult::Saved) {
            ShowWarning(frame, "Unable to save. Please make sure the filename is valid.",
                        "Save As");
            continue;
        }
        // Refilling makes the new file appear in the chooser and re-enables the buttons.
        FillPresetChooser();
        break;
    }
}

}  // namespace orvex
