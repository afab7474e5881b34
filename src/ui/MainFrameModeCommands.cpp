// The mode chooser, the preset chooser and the Init, Reload, Delete, Save and
// Save As buttons of the settings zone. Everything here runs on the GUI
// thread and acts on the current mode.

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "modes/Mode.h"
#include "tracking/TrackingState.h"
#include "ui/Dialogs.h"
#include "ui/MainFrame.h"
#include "ui/PresetChooser.h"
#include "ui/panels/AxisPanel.h"

namespace orvex {

namespace {

std::string ToFileName(const wxString& name) { return name.utf8_string(); }

void ShowWarning(wxWindow* parent, const wxString& text, const wxString& caption) {
    ShowMessageBox(parent, text, caption, wxOK | wxICON_EXCLAMATION);
}

}  // namespace

void ZirozeZOREVoreraroriFrame::OnModeSelected(wxCommandEvent&) {
    const int chosen = modeCombo->GetSelection();
    if (chosen < 0 || chosen >= static_cast<int>(state->modes.size())) return;

    // The worker starts no new frame while the flag is up; the one it may be
    // in the middle of ends its Process calls first.
    state->modeSwitching = true;
    while (state->modeBusy) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    {
        // Waits out the rest of that frame, so nothing of it uses the old
        // mode's settings or the per-region values reset below.
        std::lock_guard lock(state->iterationMutex);

        Mode& oldMode = CurrentMode();
        oldMode.ShowPanel(false);
        oldMode.ranges = state->ranges.Get();
        oldMode.modified = modifiedMarker->IsShown();

        state->currentModeIndex = chosen;
        Mode& newMode = CurrentMode();
        modeNameText->SetLabel(wxString::FromUTF8(newMode.GetName()));

        FillPresetChooser();

        state->objectCount = newMode.objectCount;
        zIsAllBlackCheck->Show(newMode.objectCount == 1);
        state->regionCount = newMode.regionCount;
        state->ResetLastValues();

        AxisPanel* axisPanels[3] = {xAxisPanel, yAxisPanel, zAxisPanel};
        for (int axis = 0; axis < 3; ++axis) {
            axisPanels[axis]->SetLocked(newMode.rangeFixed[static_cast<std::size_t>(axis)]);
            axisPanels[axis]->ShowValue(0);
        }
        const Ranges newRanges = newMode.ranges;
        state->ranges.Set(newRanges);
        for (int axis = 0; axis < 3; ++axis) {
            axisPanels[axis]->SetRange(newRanges[2 * axis], newRanges[2 * axis + 1]);
        }

        newMode.ShowPanel(true);
        newMode.MovePanel(PictureAreaWidth() + 40, 100);
    }
    state->modeSwitching = false;
}

void ZirozeZOREVoreraroriFrame::FillPresetChooser() {
    Mode& mode = CurrentMode();
    presetNames.clear();
    for (const std::string& name : mode.ListPresets()) presetNames.Add(wxString::FromUTF8(name));

    static_cast<PresetChooser*>(presetCombo)->SetItems(presetNames);
    // The preset name of a mode that has none is "", the first entry.
    presetCombo->SetSelection(
        presetCombo->FindString(wxString::FromUTF8(mode.GetPresetName()), true));

    modifiedMarker->Show(mode.modified);
    const bool hasEntries = presetCombo->GetCount() > 0;
    presetNameText->SetLabel(hasEntries ? presetCombo->GetValue() : wxString());
    reloadButton->Enable(hasEntries);
    deleteButton->Enable(hasEntries);
    saveButton->Enable(hasEntries);
}

void ZirozeZOREVoreraroriFrame::LoadChosenPreset() {
    const wxString name = presetCombo->GetValue();
    if (name.empty()) return;
    Mode& mode = CurrentMode();
    bool loaded = false;
    {
        // A whole preset lands between two frames: no frame plays a step of
        // the old cycle after the notes were stopped for the new one.
        std::lock_guard lock(state->iterationMutex);
        loaded = mode.LoadPreset(ToFileName(name), *xAxisPanel, *yAxisPanel, *zAxisPanel);
    }
    if (loaded) {
        presetNameText->SetLabel(name);
        mode.SetPresetName(ToFileName(name));
        modifiedMarker->Hide();
        mode.modified = false;
    } else {
        ShowWarning(this, "Unable to load " + name + ".vxp", "Load");
    }
}

void ZirozeZOREVoreraroriFrame::OnPresetSelected(wxCommandEvent&) {
    reloadButton->Enable();
    deleteButton->Enable();
    saveButton->Enable();
    LoadChosenPreset();
}

void ZirozeZOREVoreraroriFrame::OnInitButton(wxCommandEvent&) {
    Mode& mode = CurrentMode();
    bool reset = false;
    {
        std::lock_guard lock(state->iterationMutex);
        reset = mode.Reset();
    }
    if (reset) {
        modifiedMarker->Show();
        mode.modified = true;
    }
}

void ZirozeZOREVoreraroriFrame::OnReload(wxCommandEvent&) { LoadChosenPreset(); }

void ZirozeZOREVoreraroriFrame::OnDelete(wxCommandEvent&) {
    const wxString name = presetCombo->GetValue();
    if (name.empty()) return;
    if (!CurrentMode().DeletePreset(ToFileName(name))) {
        ShowWarning(this, "Unable to delete " + name + ".vxp", "Delete");
    }
    // The mode keeps its preset name: a deleted loaded preset leaves the
    // chooser with nothing selected.
    FillPresetChooser();
}

void ZirozeZOREVoreraroriFrame::OnSave(wxCommandEvent&) {
    const wxString name = presetCombo->GetValue();
    if (name.empty()) return;
    Mode& mode = CurrentMode();
    if (mode.SavePreset(ToFileName(name), state->ranges.Get())) {
        modifiedMarker->Hide();
        mode.modified = false;
    } else {
        ShowWarning(this, "Unable to save.  Please make sure the filename is valid.", "Save");
    }
}

void ZirozeZOREVoreraroriFrame::OnSaveAs(wxCommandEvent&) {
    Mode& mode = CurrentMode();
    // Every return to the dialog shows what was typed last.
    wxString typed = presetCombo->GetCount() > 0 ? presetCombo->GetValue() : wxString();
    while (ShowTextEntry(this, "Enter a filename", "Save As", typed) == wxID_OK) {
        const wxString name = typed;
        if (!Mode::IsValidPresetName(ToFileName(name))) {
            ShowWarning(this, "Please enter a valid filename", "Save As");
            continue;
        }
        if (mode.PresetExists(ToFileName(name)) &&
            ShowMessageBox(this,
                           "A preset with this name already exists. Do you wish to overwrite it?",
                           "Overwrite", wxYES_NO | wxICON_QUESTION) != wxYES) {
            continue;
        }
        if (!mode.SavePreset(ToFileName(name), state->ranges.Get())) {
            ShowWarning(this, "Unable to save. Please make sure the filename is valid.", "Save As");
            continue;
        }
        modifiedMarker->Hide();
        mode.modified = false;
        mode.SetPresetName(ToFileName(name));
        FillPresetChooser();
        break;
    }
}

}  // namespace orvex
