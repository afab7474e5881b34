#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/frame.h>

#include "startup/StartChoices.h"
#include "tracking/TrackingSession.h"
#include "ui/MainFrameIds.h"
#include "ui/PictureFit.h"

class wxButton;
class wxMenu;
class wxMenuBar;
class wxStaticText;

namespace orvex {

class AxisPanel;
class CameraProvider;
class DeviceMenus;
class ImageSwitches;
class MidiBackend;
class Mode;
class PictureView;
class PresetBar;
class RecordingControls;
class StaticTextMarker;
class StatusPresenter;
class SmoothingWindow;
class TrackingState;
struct TrackingLoopHooks;
class ModePages;

// What the window works with, handed in so that tests can give it a synthetic
// camera, a recording MIDI back end and a scratch directory.
struct MainFrameServices {
    std::unique_ptr<CameraProvider> cameras;
    std::unique_ptr<MidiBackend> midiBackend;
    // Looks for MIDI outputs that come or go during the run; may be null.
    std::unique_ptr<MidiBackend> midiLister;
    // Holds orvex.cfg, presets/ and result.csv; ends with a separator.
    std::string programDirectory;
    // Where presets/ and result.csv go, and recordings by default, when not
    // in programDirectory (an installed program); empty: programDirectory.
    std::string dataDirectory;
    std::string recordingDirectory;
    // What the command line chose to start with; empty: as saved.
    StartChoices start;
    // Called on the worker for each frame it processes, before the frame's
    // work (TrackingLoopHooks::frameBegun); empty in the program.
    std::function<void()> frameBegun;
};

// The program's only top-level window. Whatever the worker uses is changed
// through the tracking session's commands; the window asks and draws. The
// worker never touches a control: its pictures and axis values come back to
// this window through the frame hand-off, painted here on the GUI thread.
// The window composes the parts that each do one job (the picture, the
// switches, the recording, the presets, the status bar) and keeps the
// menus, the devices and the layout that places the parts.
class MainFrame : public wxFrame {
public:
    MainFrame(const wxString& title, MainFrameServices services);
    ~MainFrame() override;

    // Starts the one worker thread running the capture and tracking loop.
    // Returns false when no thread could be started; the window then shuts
    // down by itself when it is closed.
    bool StartTrackingThread();

    // The session's whole state, for tests; the window itself reaches the
    // core only through the session.
    TrackingState& State();

    // Why the command line's choices cannot be used ("" when they can): the
    // window is then to be destroyed without being shown, nothing written.
    const std::string& StartError() const { return startError; }

private:
    // Construction steps.
    // The settings, the modes, the MIDI outputs and the command line's
    // mode and output; sets startError when a choice cannot be used.
    void LoadInitialState(MainFrameServices& services, StartPlan& plan);
    void CreateLayout();
    // The command line's preset, camera or video file, or else the first
    // camera; the chosen output (defined in MainFrameStart.cpp).
    void OpenStartDevices(StartPlan& plan, const StartChoices& choices);
    // The worker lost the camera or has it back: the picture area says so.
    void ShowCameraLost(bool lost);

    // The menu bar, the Camera and MIDI menus filled by the device menus
    // (defined in MainFrameMenus.cpp).
    void CreateMenus();
    void OnAbout(wxCommandEvent& event);
    // Buttons, hint, layout and a recording that could not be written, after
    // the session changed the source; true when there is a source now.
    bool ShowCameraChange(const TrackingSession::CameraChange& change);

    // The Play menu (defined in MainFramePlay.cpp).
    wxMenu* CreatePlayMenu();
    void OnSendChangesOnly(wxCommandEvent& event);
    void OnRecordInRealTime(wxCommandEvent& event);
    void OnMidiMap(wxCommandEvent& event);
    // The MIDI Map's double-click: the row shown in the mode's panel.
    void SelectModeRow(int group, int row);
    void OnSmoothingWindow(wxCommandEvent& event);
    void OnOscOutput(wxCommandEvent& event);

    // Layout (defined in MainFrameLayout.cpp).
    void CreateControlStrip();
    void CreateSettingsZone();
    void LayoutControlStrip(int x, int y);
    void LayoutSettingsZone(int x, int y);
    void ApplySettingsVisibility(bool show);
    void OnToggleSettings(wxCommandEvent& event);
    void Relayout();
    // The size pictures are shown at: the source's, scaled down to fit the
    // screen; tells the worker's hand-off.
    void FitPictureToScreen();
    // The room the picture gets: the size it is shown at, at least 352 x 288.
    int PictureAreaWidth() const;
    int PictureAreaHeight() const;

    // The frames around the zones, the worker's pictures and the end of the
    // run (defined in MainFrameDisplay.cpp).
    void OnPaint(wxPaintEvent& event);
    void OnFrameReady();
    void OnClose(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void RequestShutdown();
    TrackingLoopHooks WorkerHooks();

    // session->Modes()[session->CurrentModeIndex()].
    Mode& CurrentMode();

    // The parts, each with its controls and handlers.
    std::unique_ptr<DeviceMenus> devices;
    std::unique_ptr<PresetBar> presetBar;
    std::unique_ptr<ImageSwitches> switches;
    std::unique_ptr<RecordingControls> recording;
    std::unique_ptr<StatusPresenter> status;
    // The window hierarchy owns the controls.
    PictureView* pictureView = nullptr;
    wxMenuBar* menuBar = nullptr;
    // Made when first asked for; a child of this window.
    SmoothingWindow* smoothingWindow = nullptr;
    wxButton* settingsToggleButton = nullptr;
    wxStaticText* modifiedMarker = nullptr;
    AxisPanel* xAxisPanel = nullptr;
    AxisPanel* yAxisPanel = nullptr;
    AxisPanel* zAxisPanel = nullptr;

    std::string programDirectory;
    std::function<void()> frameBegun;
    std::string startError;
    // Declared before the session, so that they outlive the modes using them.
    std::unique_ptr<StaticTextMarker> modifiedMarkerView;
    std::unique_ptr<ModePages> modePages;
    // Owns the worker, the modes and everything the worker reads or writes.
    std::unique_ptr<TrackingSession> session;

    // The size the source's pictures are shown at (FitPictureToScreen).
    PictureSize shownPicture;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace orvex
