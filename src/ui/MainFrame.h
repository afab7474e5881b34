#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "startup/StartChoices.h"
#include "tracking/TrackingSession.h"
#include "ui/PictureFit.h"

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxDC;
class wxMenu;
class wxMenuBar;
class wxSlider;
class wxStaticText;
class wxTimer;
class wxTimerEvent;

namespace orvex {

class AxisPanel;
class Camera;
class CameraProvider;
class MidiMapWindow;
class StatusRates;
class MidiBackend;
class Mode;
class PresetChooser;
class StaticTextMarker;
class SteadyWindow;
class TrackingState;
struct TrackingLoopHooks;
class WxModePanelFactory;
struct DisplayFrame;

// Window ids of the main window's own controls and panels.
enum MainFrameId : int {
    IdThresholdSlider = 5015,
    IdShowThresholdCheck = 5016,
    IdInvertCheck = 5017,
    IdFilterCheck = 5018,
    IdFilterColourButton = 5019,
    IdOutputMidiCheck = 5020,
    IdOutputCsvCheck = 5021,
    IdZIsAllBlackCheck = 5022,
    IdSettingsToggle = 5023,
    IdRecordButton = 5024,
    IdStopButton = 5025,
    IdModeCombo = 5026,
    IdPresetCombo = 5027,
    IdInitButton = 5028,
    IdReloadButton = 5029,
    IdDeleteButton = 5030,
    IdSaveButton = 5031,
    IdSaveAsButton = 5032,
    IdXAxisPanel = 5033,
    IdYAxisPanel = 5034,
    IdZAxisPanel = 5035,
};

// Menu items made at run time, one id per device.
enum MainMenuId : int {
    IdRefreshCameras = 99,
    IdFirstCamera = 100,
    IdFirstMidiOutput = 150,
    IdLastMidiOutput = 4999,
    // Kept clear of the device ranges above and of the toolkit's own ids.
    IdOpenVideoFile = 6000,
    IdVideoFileItem = 6001,
    // MIDI > Refresh, below the outputs.
    IdRefreshMidiOutputs = 6012,
    // The Play menu.
    IdRecordInRealTime = 6010,
    IdSendChangesOnly = 6020,
    IdMidiMap = 6021,
    // The light beside Output MIDI and the MIDI Map window.
    IdMidiActivityLight = 6022,
    IdMidiMapWindow = 6023,
    // Play > Steady...
    IdSteadyWindow = 6030,
    IdOscOutput = 6040,
};

// Where the menus filled at run time stand in the menu bar.
enum MainMenuPosition : int {
    CameraMenuPosition = 1,
    MidiMenuPosition = 2,
};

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
    // Called on the worker for each frame it processes, once it holds the
    // iteration mutex (TrackingLoopHooks::frameBegun); empty in the program.
    std::function<void()> frameBegun;
};

// The program's only top-level window. Whatever the worker uses is changed
// through the tracking session's commands; the window asks and draws. The
// worker never touches a control: its pictures and axis values come back to
// this window through the frame hand-off, drawn here on the GUI thread.
class ZirozeZOREVoreraroriFrame : public wxFrame {
public:
    ZirozeZOREVoreraroriFrame(const wxString& title, MainFrameServices services);
    ~ZirozeZOREVoreraroriFrame() override;

    // Starts the one worker thread running the capture and tracking loop.
    // Returns false when no thread could be started; the window then shuts
    // down by itself when it is closed.
    bool StartTrackingThread();

    // Shared state, for the worker and for tests.
    TrackingState& State() { return *state; }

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

    // Menus and devices.
    void CreateMenus();
    void ResetCameras();
    void BuildCameraMenu();
    bool OpenCamera(int index);
    // Makes camera (nullptr: none) the worker's source and lays the window
    // out for its picture size; true when there is a source now. Every change
    // of source goes through here.
    bool InstallCamera(std::unique_ptr<Camera> camera, CameraReopener reopen = {});
    // Buttons, hint, layout and a recording that could not be written, after
    // the session changed the source; true when there is a source now.
    bool ShowCameraChange(const TrackingSession::CameraChange& change);
    void OpenSelectedCamera();
    void OnRefreshCameras(wxCommandEvent& event);
    void OnCameraMenu(wxCommandEvent& event);
    void OnMidiMenu(wxCommandEvent& event);
    // The outputs, the chosen one checked, then Refresh.
    void BuildMidiMenu();
    void OnRefreshMidiOutputs(wxCommandEvent& event);
    // Outputs that came or went (the status timer asks the session).
    void FollowMidiOutputs();
    // A video file as the camera (defined in MainFrameVideoFile.cpp).
    void OnOpenVideoFile(wxCommandEvent& event);
    void OnSteadyWindow(wxCommandEvent& event);
    void AppendVideoItem(wxMenu* cameraMenu);
    void RemoveVideoItem();
    bool OpenMidiOutput(int index);
    // Play > OSC Output... (defined in MainFrameOsc.cpp).
    void OnOscOutput(wxCommandEvent& event);
    // The Play menu (defined in MainFramePlay.cpp).
    wxMenu* CreatePlayMenu();
    void OnSendChangesOnly(wxCommandEvent& event);
    void OnRecordInRealTime(wxCommandEvent& event);
    void OnMidiMap(wxCommandEvent& event);
    // The MIDI Map's double-click: the row shown in the mode's panel.
    void SelectModeRow(int group, int row);

    // The status bar, the activity light, the hints in the picture and the
    // MIDI learn (defined in MainFrameStatus.cpp).
    void CreateStatusDisplay();
    void CreateMidiActivityLight();
    void SetToolTips();
    void OnStatusTimer(wxTimerEvent& event);
    void OnLearnRow(wxCommandEvent& event);
    // The camera's name or the video file's, "" without a source.
    std::string SourceName() const;
    // Says, over the picture, why the whole picture is one object.
    void DrawWholePictureHint(wxDC& dc);

    // Layout.
    void CreateControlStrip();
    void CreateRecordControls();
    void CreateSettingsZone();
    void LayoutControlStrip(int x, int y);
    void LayoutSettingsZone(int x, int y);
    void ApplySettingsVisibility(bool show);
    void Relayout();
    // The size pictures are shown at: the source's, scaled down to fit the
    // screen; tells the worker's hand-off.
    void FitPictureToScreen();
    // The room the picture gets: the size it is shown at, at least 352 x 288.
    int PictureAreaWidth() const;
    int PictureAreaHeight() const;

    // Display of the worker's pictures.
    void OnPaint(wxPaintEvent& event);
    void OnFrameReady();
    // Says, in the empty picture area, where a picture can come from.
    void DrawNoSourceHint(wxDC& dc);

    // Shutdown.
    void OnClose(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void RequestShutdown();
    TrackingLoopHooks WorkerHooks();

    // Image-processing controls and other commands.
    void OnThreshold(wxCommandEvent& event);
    void OnShowThresholdImage(wxCommandEvent& event);
    void OnInvertImage(wxCommandEvent& event);
    void OnFilterImage(wxCommandEvent& event);
    void OnFilterColour(wxCommandEvent& event);
    // The filter colour the worker uses, as the colour button shows it.
    wxColour FilterColourShown() const;
    void OnOutputMidi(wxCommandEvent& event);
    void OnOutputCsv(wxCommandEvent& event);
    // After a frame: a row the worker could not write is reported once.
    void CheckCsvWrites();
    // The "Error" box for result.csv; Output CSV unticked, the log closed.
    void ReportUnwritableCsv();
    void OnZIsAllBlack(wxCommandEvent& event);
    void OnToggleSettings(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnRecord(wxCommandEvent& event);
    void OnStopRecording(wxCommandEvent& event);
    // Record enabled and Stop disabled, or the other way round while
    // recording; the keyboard focus never stays on the disabled one.
    void ShowRecordingButtons(bool recording);
    // The "Error" box for a recording whose file could not be written whole,
    // however the recording ended (Stop, or a change of camera).
    void ReportUnwrittenRecording(bool written, const std::string& fileName);

    // Mode and preset commands (defined in MainFrameModeCommands.cpp).
    void OnModeSelected(wxCommandEvent& event);
    void FillPresetChooser();
    void LoadChosenPreset();
    void OnPresetSelected(wxCommandEvent& event);
    void OnInitButton(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);

    // state->modes[state->currentModeIndex].
    Mode& CurrentMode();

    // Controls; the window hierarchy owns them.
    wxMenuBar* menuBar = nullptr;
    // Made when first asked for; a child of this window.
    SteadyWindow* steadyWindow = nullptr;
    wxStaticText* modeCaption = nullptr;
    wxStaticText* modeNameText = nullptr;
    wxStaticText* presetCaption = nullptr;
    wxStaticText* presetNameText = nullptr;
    wxStaticText* thresholdValueText = nullptr;
    wxStaticText* thresholdCaption = nullptr;
    wxSlider* thresholdSlider = nullptr;
    wxCheckBox* showThresholdCheck = nullptr;
    wxCheckBox* invertCheck = nullptr;
    wxCheckBox* filterCheck = nullptr;
    wxButton* filterColourButton = nullptr;
    wxCheckBox* outputMidiCheck = nullptr;
    wxCheckBox* outputCsvCheck = nullptr;
    wxCheckBox* zIsAllBlackCheck = nullptr;
    wxButton* settingsToggleButton = nullptr;
    wxBitmapButton* recordButton = nullptr;
    wxBitmapButton* stopButton = nullptr;
    wxStaticText* videoFileLabel = nullptr;
    wxStaticText* modeComboCaption = nullptr;
    wxComboBox* modeCombo = nullptr;
    wxStaticText* presetComboCaption = nullptr;
    PresetChooser* presetCombo = nullptr;
    wxButton* initButton = nullptr;
    wxButton* reloadButton = nullptr;
    wxButton* deleteButton = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* saveAsButton = nullptr;
    wxStaticText* modifiedMarker = nullptr;
    AxisPanel* xAxisPanel = nullptr;
    AxisPanel* yAxisPanel = nullptr;
    AxisPanel* zAxisPanel = nullptr;

    std::string programDirectory;
    std::function<void()> frameBegun;
    std::string startError;
    // Declared before the session, so that they outlive the modes using them.
    std::unique_ptr<StaticTextMarker> modifiedMarkerView;
    std::unique_ptr<WxModePanelFactory> panelFactory;
    // Owns the worker, the modes and everything the worker reads or writes.
    std::unique_ptr<TrackingSession> session;
    // session->State(), read freely; changed only through session commands
    // where the worker uses it.
    TrackingState* state = nullptr;
    wxArrayString presetNames;
    // The picture last taken from the worker; its buffer is reused.
    std::unique_ptr<DisplayFrame> displayFrame;
    // Pictures are drawn at most this often (OnFrameReady); the timer draws
    // one that came sooner.
    static constexpr std::chrono::milliseconds ShortestDrawInterval{16};
    std::chrono::steady_clock::time_point lastDrawTime{};
    wxTimer drawTimer;

    std::vector<std::string> cameraNames;
    int selectedCamera = 0;
    // The name of the video file playing as the camera; empty while the
    // source is a camera or nothing.
    wxString videoName;
    // The size the source's pictures are shown at (FitPictureToScreen).
    PictureSize shownPicture;
    // No source gives pictures, and none has been drawn since.
    bool showNoSourceHint = true;

    wxWindow* midiActivityLight = nullptr;
    bool midiActivityLit = false;
    std::unique_ptr<wxTimer> statusTimer;
    std::unique_ptr<StatusRates> statusRates;
    wxString statusShown;
    // Made on first use; the window hierarchy owns it.
    MidiMapWindow* midiMapWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace orvex
