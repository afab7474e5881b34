#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/timer.h>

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

namespace orvex {

class AxisPanel;
class Camera;
class CameraProvider;
class MidiBackend;
class Mode;
class PresetChooser;
class StaticTextMarker;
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
    // Kept clear of the device ranges above and of the toolkit's own ids.
    IdOpenVideoFile = 6000,
    IdVideoFileItem = 6001,
};

// What the window works with, handed in so that tests can give it a synthetic
// camera, a recording MIDI back end and a scratch directory.
struct MainFrameServices {
    std::unique_ptr<CameraProvider> cameras;
    std::unique_ptr<MidiBackend> midiBackend;
    // Holds orvex.cfg, presets/ and result.csv; ends with a separator.
    std::string programDirectory;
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

private:
    // Construction steps.
    void LoadInitialState();
    void CreateLayout();

    // Menus and devices.
    void CreateMenus();
    void ResetCameras();
    void BuildCameraMenu();
    bool OpenCamera(int index);
    // Makes camera (nullptr: none) the worker's source and lays the window
    // out for its picture size; true when there is a source now. Every change
    // of source goes through here.
    bool InstallCamera(std::unique_ptr<Camera> camera);
    // Buttons, hint, layout and a recording that could not be written, after
    // the session changed the source; true when there is a source now.
    bool ShowCameraChange(const TrackingSession::CameraChange& change);
    void OpenSelectedCamera();
    void OnRefreshCameras(wxCommandEvent& event);
    void OnCameraMenu(wxCommandEvent& event);
    void OnMidiMenu(wxCommandEvent& event);
    // A video file as the camera (defined in MainFrameVideoFile.cpp).
    void OnOpenVideoFile(wxCommandEvent& event);
    void AppendVideoItem(wxMenu* cameraMenu);
    void RemoveVideoItem();
    bool OpenMidiOutput(int index);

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

    wxDECLARE_EVENT_TABLE();
};

}  // namespace orvex
