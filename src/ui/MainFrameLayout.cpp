#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>

#include "modes/Mode.h"
#include "tracking/TrackingSession.h"
#include "ui/CompactControls.h"
#include "ui/DeviceMenus.h"
#include "ui/ImageSwitches.h"
#include "ui/MainFrame.h"
#include "ui/PictureFit.h"
#include "ui/PictureView.h"
#include "ui/PresetBar.h"
#include "ui/RecordingControls.h"
#include "ui/StatusPresenter.h"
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
// Where the picture area starts.
constexpr int PictureLeft = 10;
constexpr int PictureTop = 10;

}  // namespace

int MainFrame::PictureAreaWidth() const {
    return std::max(shownPicture.width, MinimumPictureWidth);
}

int MainFrame::PictureAreaHeight() const {
    return std::max(shownPicture.height, MinimumPictureHeight);
}

void MainFrame::FitPictureToScreen() {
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
    shownPicture = FitPicture({session->ImageWidth(), session->ImageHeight()}, room);
    session->HandOff().SetDisplaySize(shownPicture.width, shownPicture.height);
}

void MainFrame::CreateControlStrip() {
    // The picture area, then the strip under it in the order the keyboard
    // focus goes through it.
    pictureView = new PictureView(this, wxPoint(PictureLeft, PictureTop),
                                  wxSize(PictureAreaWidth(), PictureAreaHeight()),
                                  {[this] { return session->CameraLost(); },
                                   [this] { return session->ObjectCoversPicture(); }});
    presetBar = std::make_unique<PresetBar>(this, *session);
    presetBar->CreateNames();
    switches = std::make_unique<ImageSwitches>(this, *session);
    switches->Create();
    StatusPresenter::Peers peers;
    peers.modePages = modePages.get();
    peers.sourceName = [this] { return devices->SourceName(); };
    peers.followMidiOutputs = [this] { devices->FollowMidiOutputs(); };
    status = std::make_unique<StatusPresenter>(this, *session, std::move(peers));
    // The light stands beside Output MIDI, also for the keyboard focus.
    status->CreateLight(FindWindow(IdOutputMidiCheck));
    recording = std::make_unique<RecordingControls>(this, *session);
    recording->Create(devices->HasCameras(), switches->StripBackground());

    settingsToggleButton = new wxButton(this, IdSettingsToggle, "", wxPoint(322, 318),
                                        wxSize(30, 20), 0, wxDefaultValidator, "button");
    RemoveThemePadding(settingsToggleButton);
    settingsToggleButton->SetToolTip("Show or hide the settings (mode, presets, axis ranges)");
    ApplySettingsVisibility(session->ShowSettings());
}

void MainFrame::CreateSettingsZone() {
    Mode& mode = CurrentMode();
    xAxisPanel = new AxisPanel(this, IdXAxisPanel, "X Axis", wxPoint(450, 280), mode, AxisX, true);
    yAxisPanel = new AxisPanel(this, IdYAxisPanel, "Y Axis", wxPoint(450, 325), mode, AxisY, false);
    zAxisPanel = new AxisPanel(this, IdZAxisPanel, "Z Axis", wxPoint(450, 370), mode, AxisZ, false);
    PresetBar::Peers peers;
    peers.modifiedMarker = modifiedMarker;
    peers.markerView = modifiedMarkerView.get();
    peers.modePages = modePages.get();
    peers.xAxisPanel = xAxisPanel;
    peers.yAxisPanel = yAxisPanel;
    peers.zAxisPanel = zAxisPanel;
    peers.modeShown = [this](Mode& newMode) {
        switches->ShowZIsAllBlack(newMode.ObjectCount() == 1);
        modePages->Move(PictureAreaWidth() + 40, 100);
    };
    presetBar->CreateChoosers(std::move(peers));
    // The choosers come first when the keyboard focus goes round.
    xAxisPanel->MoveAfterInTabOrder(FindWindow(IdSaveAsButton));
    yAxisPanel->MoveAfterInTabOrder(xAxisPanel);
    zAxisPanel->MoveAfterInTabOrder(yAxisPanel);
    const auto& fixed = mode.RangeFixed();
    AxisPanel* panels[] = {xAxisPanel, yAxisPanel, zAxisPanel};
    for (AxisPanel* panel : panels) panel->ShowValue(0);
    for (int axis = 0; axis < 3; ++axis) panels[axis]->SetLocked(fixed[axis]);
}

void MainFrame::LayoutControlStrip(int x, int y) {
    presetBar->LayoutNames(x, y);
    switches->Layout(x, y);
    status->Layout(x, y);
    recording->Layout(x, y);
    settingsToggleButton->Move(x + PictureAreaWidth() - 30, y);
}

void MainFrame::LayoutSettingsZone(int x, int y) {
    presetBar->LayoutChoosers(x, y);
    xAxisPanel->Move(x + 60, y + 280);
    yAxisPanel->Move(x + 60, y + 325);
    zAxisPanel->Move(x + 60, y + 370);
}

void MainFrame::ApplySettingsVisibility(bool show) {
    const int width = PictureAreaWidth() + (show ? SettingsZoneWidth : 20);
    settingsToggleButton->SetLabel(show ? "<<" : ">>");
    SetClientSize(width, PictureAreaHeight() + ControlStripHeight);
}

void MainFrame::Relayout() {
    FitPictureToScreen();
    const int width = PictureAreaWidth();
    const int height = PictureAreaHeight();
    ApplySettingsVisibility(session->ShowSettings());
    LayoutControlStrip(0, height + 30);
    LayoutSettingsZone(width + 35, 0);
    modePages->Move(width + 40, 100);
    pictureView->SetSize(PictureLeft, PictureTop, width, height);
    Refresh();
}

void MainFrame::OnToggleSettings(wxCommandEvent&) {
    const bool show = !session->ShowSettings();
    session->SetShowSettings(show);
    ApplySettingsVisibility(show);
}

}  // namespace orvex
