#pragma once

#include <functional>
#include <string>

#include <wx/arrstr.h>

class wxButton;
class wxComboBox;
class wxCommandEvent;
class wxFrame;
class wxStaticText;

namespace orvex {

class AxisPanel;
class Mode;
class ModePages;
class StaticTextMarker;
class PresetChooser;
class TrackingSession;

// The mode chooser, the preset chooser and the Init, Reload, Delete, Save and
// Save As buttons of the settings zone, with the mode's and the preset's
// names in the control strip and the "*" of unsaved changes. Everything here
// runs on the GUI thread and acts on the current mode.
class PresetBar {
public:
    struct Peers {
        // The window's "*"; shown while the mode has unsaved changes.
        wxStaticText* modifiedMarker = nullptr;
        StaticTextMarker* markerView = nullptr;
        // The modes' pages, shown and refreshed after each command here.
        ModePages* modePages = nullptr;
        AxisPanel* xAxisPanel = nullptr;
        AxisPanel* yAxisPanel = nullptr;
        AxisPanel* zAxisPanel = nullptr;
        // After a switch, the window's part: the new mode's panel placed and
        // the switches that depend on the mode.
        std::function<void(Mode&)> modeShown;
    };

    PresetBar(wxFrame* frame, TrackingSession& session);
    PresetBar(const PresetBar&) = delete;
    PresetBar& operator=(const PresetBar&) = delete;

    // The names in the control strip, made before the strip's switches.
    void CreateNames();
    // The choosers and buttons in the settings zone.
    void CreateChoosers(Peers peers);
    // The strip's top left corner is at (x, y).
    void LayoutNames(int x, int y);
    // The settings zone's top left corner is at (x, y).
    void LayoutChoosers(int x, int y);

    // As if the preset called name were chosen in the list.
    void ChoosePreset(const std::string& name);

private:
    void OnModeSelected(wxCommandEvent& event);
    void FillPresetChooser();
    void LoadChosenPreset();
    void OnPresetSelected(wxCommandEvent& event);
    void OnInitButton(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    Mode& CurrentMode();

    wxFrame* const frame;
    TrackingSession* const session;
    Peers peers;
    wxArrayString presetNames;

    // Controls; the window hierarchy owns them.
    wxStaticText* modeCaption = nullptr;
    wxStaticText* modeNameText = nullptr;
    wxStaticText* presetCaption = nullptr;
    wxStaticText* presetNameText = nullptr;
    wxStaticText* modeComboCaption = nullptr;
    wxComboBox* modeCombo = nullptr;
    wxStaticText* presetComboCaption = nullptr;
    PresetChooser* presetCombo = nullptr;
    wxButton* initButton = nullptr;
    wxButton* reloadButton = nullptr;
    wxButton* deleteButton = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* saveAsButton = nullptr;
};

}  // namespace orvex
