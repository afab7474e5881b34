// The mode chooser, the preset chooser and the Init, Reload, Delete, Save and
// Save As buttons of the settings zone. Everything here runs on the GUI
// thread and acts on the current mode.

#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "modes/Mode.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"
#include "ui/Dialogs.h"
#include "ui/MainFrame.h"
#include "ui/PresetChooser.h"
#include "ui/panels/AxisPanel.h"
#include "ui/panels/ModePages.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

namespace {

std::string ToFileName(const wxString& name) { return name.utf8_string(); }

// The preset's file name as the core spells it, for the warnings.
wxString PresetFileName(const wxString& name) {
    return wxString::FromUTF8(PresetFiles::FileName(ToFileName(name)));
}

void ShowWarning(wxWindow* parent, const wxString& text, const wxString& caption) {
    ShowMessageBox(parent, text, caption, wxOK | wxICON_EXCLAMATION);
}

}  // namespace

void ZirozeZOREVoreraroriFrame::OnModeSelected(wxCommandEvent&) {
    const int chosen = modeCombo->GetSelection();
    if (chosen < 0 || chosen >= static_cast<int>(state->modes.size())) return;

    Mode& newMode = session->SwitchMode(chosen);
    modeNameText->SetLabel(wxString::FromUTF8(newMode.GetName()));
    FillPresetChooser();
    zIsAllBlackCheck->Show(newMode.ObjectCount() == 1);
    for (AxisPanel* axisPanel : {xAxisPanel, yAxisPanel, zAxisPanel}) {
        axisPanel->ShowValue(0);
        axisPanel->UseMode(newMode);
    }
    modePages->ShowOnly(newMode);
    modePages->Move(PictureAreaWidth() + 40, 100);
}

void ZirozeZOREVoreraroriFrame::FillPresetChooser() {
    Mode& mode = CurrentMode();
    presetNames.clear();
    for (const std::string& name : mode.ListPresets()) presetNames.Add(wxString::FromUTF8(name));

    presetCombo->SetItems(presetNames);
    // The preset name of a mode that has none is "", the first entry.
    presetCombo->SetSelection(
        presetCombo->FindString(wxString::FromUTF8(mode.GetPresetName()), true));

    modifiedMarkerView->Observe(mode);
    const bool hasEntries = presetCombo->GetCount() > 0;
    presetNameText->SetLabel(hasEntries ? presetCombo->GetValue() : wxString());
    // A disabled button keeping the focus would swallow the shortcuts.
    if (!hasEntries &&
        (FindFocus() == reloadButton || FindFocus() == deleteButton || FindFocus() == saveButton)) {
        presetCombo->SetFocus();
    }
    reloadButton->Enable(hasEntries);
    deleteButton->Enable(hasEntries);
    saveButton->Enable(hasEntries);
}

void ZirozeZOREVoreraroriFrame::LoadChosenPreset() {
    const wxString name = presetCombo->GetValue();
    if (name.empty()) return;
    const bool loaded = session->LoadPreset(ToFileName(name));
    // The range fields show the mode's ranges as loaded, and store them as
    // the fields hold them.
    for (AxisPanel* axisPanel : {xAxisPanel, yAxisPanel, zAxisPanel}) {
        axisPanel->UseMode(CurrentMode());
    }
    modePages->Refresh(CurrentMode(), true);
    if (loaded) {
        presetNameText->SetLabel(name);
    } else {
        ShowWarning(this, "Unable to load " + PresetFileName(name), "Load");
    }
}

void ZirozeZOREVoreraroriFrame::OnPresetSelected(wxCommandEvent&) {
    reloadButton->Enable();
    deleteButton->Enable();
    saveButton->Enable();
    LoadChosenPreset();
}

void ZirozeZOREVoreraroriFrame::OnInitButton(wxCommandEvent&) {
    session->ResetMode();
    modePages->Refresh(CurrentMode(), true);
}

void ZirozeZOREVoreraroriFrame::OnReload(wxCommandEvent&) { LoadChosenPreset(); }

void ZirozeZOREVoreraroriFrame::OnDelete(wxCommandEvent&) {
    const wxString name = presetCombo->GetValue();
    if (name.empty()) return;
    if (!CurrentMode().DeletePreset(ToFileName(name))) {
        ShowWarning(this, "Unable to delete " + PresetFileName(name), "Delete");
    }
    // The mode keeps its preset name: a deleted loaded preset leaves the
    // chooser with nothing selected.
    FillPresetChooser();
}

void ZirozeZOREVoreraroriFrame::OnSave(wxCommandEvent&) {
    const wxString name = presetCombo->GetValue();
    if (name.empty()) return;
    Mode& mode = CurrentMode();
    if (mode.SavePreset(ToFileName(name))) {
        modifiedMarkerView->Observe(mode);
    } else {
        ShowWarning(this, "Unable to save.  Please make sure the filename is valid.", "Save");
    }
}

void ZirozeZOREVoreraroriFrame::OnSaveAs(wxCommandEvent&) {
    Mode& mode = CurrentMode();
    // Every return to the dialog shows what was typed last.
    wxString typed = presetCombo->GetCount() > 0 ? presetCombo->GetValue() : wxString();
    while (ShowTextEntry(this, "Enter a filename", "Save As", typed) == wxID_OK) {
        const std::string name = ToFileName(typed);
        SaveAsResult result = mode.SavePresetAs(name, false);
        if (result == SaveAsResult::NeedsOverwrite) {
            const int answer = ShowMessageBox(
                this, "A preset with this name already exists. Do you wish to overwrite it?",
                "Overwrite", wxYES_NO | wxICON_QUESTION);
            if (answer != wxYES) continue;
            result = mode.SavePresetAs(name, true);
        }
        if (result == SaveAsResult::InvalidName) {
            ShowWarning(this, "Please enter a valid filename", "Save As");
            continue;
        }
        if (result != SaveAsResult::Saved) {
            ShowWarning(this, "Unable to save. Please make sure the filename is valid.", "Save As");
            continue;
        }
        FillPresetChooser();
        break;
    }
}

}  // namespace orvex
