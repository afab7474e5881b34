#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "modes/Mode.h"
#include "tracking/TrackingState.h"
#include "ui/CompactControls.h"
#include "ui/MainFrame.h"
#include "ui/PictureFit.h"
#include "ui/PresetChooser.h"
#include "ui/RecordBitmaps.h"
#include "ui/panels/AxisPanel.h"

// The window places every control at a fixed position: the picture at the top
// left, the control strip under it and the settings zone to its right. The
// zones move as a whole when the camera's picture size changes.

namespace orvex {

namespace {

// The picture area never shrinks below this, so the controls keep their room.
constexpr int MinimumPictureWidth = 352;
constexpr int MinimumPictureHeight = 288;
// The client area around the picture: the settings zone beside it, shown or
// not, and the control strip below.
constexpr int SettingsZoneWidth = 440;
constexpr int ControlStripHeight = 165;
// The room between the Z check box's row and the recording buttons.
constexpr int ShortRowHeight = 15;

}  // namespace

int ZirozeZOREVoreraroriFrame::PictureAreaWidth() const {
    return std::max(shownPicture.width, MinimumPictureWidth);
}

int ZirozeZOREVoreraroriFrame::PictureAreaHeight() const {
    return std::max(shownPicture.height, MinimumPictureHeight);
}

void ZirozeZOREVoreraroriFrame::FitPictureToScreen() {
    // The window keeps its controls beside and below the picture; a picture
    // larger than the screen's work area leaves (the window's frame, its menu
    // and status bars included) is shown scaled down. The worker still
    // tracks, measures and records at the source's own size.
    const int displayIndex = wxDisplay::GetFromWindow(this);
    const wxRect workArea =
        wxDisplay(displayIndex == wxNOT_FOUND ? 0u : displayIndex).GetClientArea();
    const wxSize decoration = GetSize() - GetClientSize();
    const PictureSize room{workArea.width - decoration.x - SettingsZoneWidth,
                           workArea.height - decoration.y - ControlStripHeight};
    shownPicture = FitPicture({state->imageWidth.load(), state->imageHeight.load()}, room);
    state->handOff.SetDisplaySize(shownPicture.width, shownPicture.height);
}

void ZirozeZOREVoreraroriFrame::CreateControlStrip() {
    auto text = [this](const wxString& label, const wxPoint& position, const wxSize& size,
                       long style = 0) {
        return new wxStaticText(this, wxID_ANY, label, position, size, style, "staticText");
    };
    auto check = [this](int id, const wxString& label, const wxPoint& position, bool value) {
        auto* box = new wxCheckBox(this, id, label, position, wxDefaultSize, 0, wxDefaultValidator,
                                   "check");
        box->SetValue(value);
        return box;
    };

    modeCaption = text("Mode", wxPoint(20, 320), wxSize(60, 20));
    modeNameText = text("", wxPoint(90, 320), wxSize(60, 20));
    presetCaption = text("Preset", wxPoint(20, 340), wxSize(60, 20));
    presetNameText = text("", wxPoint(90, 340), wxSize(60, 20));
    outputMidiCheck =
        check(IdOutputMidiCheck, "&Output MIDI", wxPoint(230, 320), state->outputMidi);
    CreateMidiActivityLight();
    outputCsvCheck = check(IdOutputCsvCheck, "&Output CSV", wxPoint(230, 340), state->outputCsv);
    zIsAllBlackCheck =
        check(IdZIsAllBlackCheck, "&Z Is All Black", wxPoint(230, 360), state->zIsAllBlack);
    zIsAllBlackCheck->Show(CurrentMode().ObjectCount() == 1);
    // The recording buttons start 15 pixels lower and would cover the
    // bottom of a box of the theme's full height.
    FitCheckBoxToHeight(zIsAllBlackCheck, ShortRowHeight);

    const int threshold = state->threshold;
    thresholdValueText = text(wxString::Format("%d", threshold), wxPoint(80, 360), wxSize(100, 14),
                              wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    thresholdCaption = text("Threshold", wxPoint(20, 380), wxSize(60, 20));
    thresholdSlider = new wxSlider(this, IdThresholdSlider, threshold, 0, 255, wxPoint(80, 380),
                                   wxSize(100, 20), wxSL_HORIZONTAL, wxDefaultValidator, "slider");
    FitSliderToRow(thresholdSlider);
    showThresholdCheck = check(IdShowThresholdCheck, "&Show Threshold Image", wxPoint(20, 400),
                               state->showThresholdImage);
    invertCheck = check(IdInvertCheck, "&Invert Image", wxPoint(20, 420), state->invertImage);
    filterCheck = check(IdFilterCheck, "&Filter Image", wxPoint(230, 420), state->filterImage);
    filterColourButton = new wxButton(this, IdFilterColourButton, "", wxPoint(320, 415),
                                      wxSize(30, 20), 0, wxDefaultValidator, "button");
    filterColourButton->SetBackgroundColour(FilterColourShown());

    RemoveThemePadding(filterColourButton);

    CreateRecordControls();

    settingsToggleButton = new wxButton(this, IdSettingsToggle, "", wxPoint(322, 318),
                                        wxSize(30, 20), 0, wxDefaultValidator, "button");
    RemoveThemePadding(settingsToggleButton);
    ApplySettingsVisibility(state->showSettings);
}

void ZirozeZOREVoreraroriFrame::CreateRecordControls() {
    recordButton = new wxBitmapButton(this, IdRecordButton, MakeRecordBitmap(), wxPoint(230, 375),
                                      wxSize(24, 24), wxBU_AUTODRAW, wxDefaultValidator, "button");
    stopButton = new wxBitmapButton(this, IdStopButton, MakeStopBitmap(), wxPoint(256, 375),
                                    wxSize(24, 24), wxBU_AUTODRAW, wxDefaultValidator, "button");
    RemoveThemePadding(recordButton);
    RemoveThemePadding(stopButton);
    recordButton->Enable(!cameraNames.empty());
    stopButton->Disable();
    recordButton->SetBackgroundColour(thresholdValueText->GetBackgroundColour());
    stopButton->SetBackgroundColour(thresholdValueText->GetBackgroundColour());
    videoFileLabel =
        new wxStaticText(this, wxID_ANY, "", wxPoint(284, 380), wxSize(60, 20), 0, "staticText");
}

void ZirozeZOREVoreraroriFrame::CreateSettingsZone() {
    auto text = [this](const wxString& label, const wxPoint& position) {
        return new wxStaticText(this, wxID_ANY, label, position, wxSize(50, 20), 0, "staticText");
    };
    auto button = [this](int id, const wxString& label, const wxPoint& position) {
        return new wxButton(this, id, label, position, wxSize(50, 20), 0, wxDefaultValidator,
                            "button");
    };

    modeComboCaption = text("Mode", wxPoint(390, 24));
    wxArrayString modeNames;
    for (const auto& mode : state->modes) modeNames.Add(wxString::FromUTF8(mode->GetName()));
    modeCombo = new wxComboBox(this, IdModeCombo, "", wxPoint(440, 20), wxSize(120, 20), modeNames,
                               wxCB_READONLY, wxDefaultValidator, "comboBox");
    modeCombo->SetSelection(state->currentModeIndex);
    modeNameText->SetLabel(wxString::FromUTF8(CurrentMode().GetName()));

    presetComboCaption = text("Presets", wxPoint(390, 44));
    presetCombo = new PresetChooser(this, IdPresetCombo, wxPoint(440, 40), wxSize(120, 20));
    presetCombo->SetItems(presetNames);
    presetCombo->SetSelection(0);

    initButton = button(IdInitButton, "Init", wxPoint(570, 20));
    reloadButton = button(IdReloadButton, "Reload", wxPoint(570, 40));
    deleteButton = button(IdDeleteButton, "Delete", wxPoint(620, 40));
    saveButton = button(IdSaveButton, "Save", wxPoint(670, 40));
    saveAsButton = button(IdSaveAsButton, "Save As", wxPoint(720, 40));
    reloadButton->Disable();
    deleteButton->Disable();
    saveButton->Disable();

    Mode& mode = CurrentMode();
    xAxisPanel = new AxisPanel(this, IdXAxisPanel, "X Axis", wxPoint(450, 280), mode, AxisX, true);
    yAxisPanel = new AxisPanel(this, IdYAxisPanel, "Y Axis", wxPoint(450, 325), mode, AxisY, false);
    zAxisPanel = new AxisPanel(this, IdZAxisPanel, "Z Axis", wxPoint(450, 370), mode, AxisZ, false);
    const auto& fixed = mode.RangeFixed();
    AxisPanel* panels[] = {xAxisPanel, yAxisPanel, zAxisPanel};
    for (AxisPanel* panel : panels) panel->ShowValue(0);
    for (int axis = 0; axis < 3; ++axis) panels[axis]->SetLocked(fixed[axis]);
}

void ZirozeZOREVoreraroriFrame::LayoutControlStrip(int x, int y) {
    modeCaption->Move(x + 20, y);
    modeNameText->Move(x + 90, y);
    presetCaption->Move(x + 20, y + 20);
    presetNameText->Move(x + 90, y + 20);
    outputMidiCheck->Move(x + 230, y);
    midiActivityLight->Move(x + 214, y + 5);
    outputCsvCheck->Move(x + 230, y + 20);
    zIsAllBlackCheck->Move(x + 230, y + 40);
    thresholdValueText->Move(x + 80, y + 40);
    thresholdCaption->Move(x + 20, y + 60);
    thresholdSlider->Move(x + 80, y + 60);
    showThresholdCheck->Move(x + 20, y + 80);
    invertCheck->Move(x + 20, y + 100);
    filterCheck->Move(x + 230, y + 100);
    filterColourButton->Move(x + 320, y + 95);
    recordButton->Move(x + 230, y + 55);
    stopButton->Move(x + 256, y + 55);
    videoFileLabel->Move(x + 284, y + 60);
    settingsToggleButton->Move(x + PictureAreaWidth() - 30, y);
}

void ZirozeZOREVoreraroriFrame::LayoutSettingsZone(int x, int y) {
    modeComboCaption->Move(x, y + 24);
    modeCombo->Move(x + 50, y + 20);
    presetComboCaption->Move(x, y + 44);
    presetCombo->Move(x + 50, y + 40);
    initButton->Move(x + 180, y + 20);
    reloadButton->Move(x + 180, y + 40);
    deleteButton->Move(x + 230, y + 40);
    saveButton->Move(x + 280, y + 40);
    saveAsButton->Move(x + 330, y + 40);
    modifiedMarker->Move(x + 172, y + 45);
    xAxisPanel->Move(x + 60, y + 280);
    yAxisPanel->Move(x + 60, y + 325);
    zAxisPanel->Move(x + 60, y + 370);
}

void ZirozeZOREVoreraroriFrame::ApplySettingsVisibility(bool show) {
    const int width = PictureAreaWidth() + (show ? SettingsZoneWidth : 20);
    settingsToggleButton->SetLabel(show ? "<<" : ">>");
    SetClientSize(width, PictureAreaHeight() + ControlStripHeight);
}

void ZirozeZOREVoreraroriFrame::Relayout() {
    FitPictureToScreen();
    const int width = PictureAreaWidth();
    const int height = PictureAreaHeight();
    ApplySettingsVisibility(state->showSettings);
    LayoutControlStrip(0, height + 30);
    LayoutSettingsZone(width + 35, 0);
    modePages->Move(width + 40, 100);
    Refresh();
}

}  // namespace orvex
