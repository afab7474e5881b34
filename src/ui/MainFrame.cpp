#include "ui/MainFrame.h"

#include <wx/stattext.h>

#include "base/Log.h"
#include "midi/MidiOutput.h"
#include "modes/Mode.h"
#include "startup/SessionStart.h"
#include "tracking/Camera.h"
#include "tracking/FrameHandOff.h"
#include "tracking/StatusLine.h"
#include "tracking/TrackingLoop.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"
#include "ui/DeviceMenus.h"
#include "ui/Dialogs.h"
#include "ui/ImageSwitches.h"
#include "ui/PictureView.h"
#include "ui/PresetBar.h"
#include "ui/RecordingControls.h"
#include "ui/StatusPresenter.h"
#include "ui/panels/ModePages.h"
#include "ui/panels/StaticTextMarker.h"

namespace orvex {

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_PAINT(MainFrame::OnPaint)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_CHAR_HOOK(MainFrame::OnCharHook)
    EVT_MENU(wxID_EXIT, MainFrame::OnExit)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_BUTTON(IdSettingsToggle, MainFrame::OnToggleSettings)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
    // No resize border and no maximise box: the layout is fixed.
    constexpr long FrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX;

}  // namespace

MainFrame::MainFrame(const wxString& title, MainFrameServices services)
    : wxFrame(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(797, 515), FrameStyle, "frame"),
      programDirectory(std::move(services.programDirectory)),
      frameBegun(std::move(services.frameBegun)) {
    // The fixed layout leaves room for a small font; every control inherits it.
    SetFont(GetFont().Smaller());
    modifiedMarker =
        new wxStaticText(this, wxID_ANY, "*", wxPoint(562, 42), wxSize(8, 20), 0, "staticText");
    modifiedMarker->Hide();
    modifiedMarkerView = std::make_unique<StaticTextMarker>(modifiedMarker);
    session = std::make_unique<TrackingSession>(std::move(services.cameras));
    StartPlan plan;
    LoadInitialState(services, plan);
    // A window whose command line cannot be used is never shown.
    if (!startError.empty()) return;
    session->Midi().SetOpenFailureHandler([this] {
        ShowMessageBox(this, "Error opening MIDI Output!", "Error", wxOK | wxICON_ERROR);
    });
    CreateLayout();
    OpenStartDevices(plan, services.start);

    // The worker's pictures are painted here, on the GUI thread: the hand-off
    // only asks for a call, it never waits for it.
    session->HandOff().SetNotify([this] { CallAfter(&MainFrame::OnFrameReady); });
    // Outputs that come or go wake the status bar, which sleeps while idle.
    session->NotifyMidiOutputChanges([this] { CallAfter([this] { status->Wake(); }); });
}

TrackingState& MainFrame::State() { return session->State(); }

MainFrame::~MainFrame() {
    // The timer reads the state, which goes below.
    if (status) status->Stop();
    // The worker's pictures and the MIDI watch stop reaching for this window
    // before the join: a window deleted while the worker still runs gets no
    // calls queued.
    session->HandOff().SetNotify({});
    session->NotifyMidiOutputChanges({});
    // When the worker asked for this destruction as its last act, joining it
    // only waits for its thread to return. A camera read that hangs is not
    // waited for: it keeps only its camera.
    TrackingSession::Dispose(std::move(session));
}

void MainFrame::LoadInitialState(MainFrameServices& services, StartPlan& plan) {
    SessionParts parts;
    parts.midiBackend = std::move(services.midiBackend);
    parts.midiLister = std::move(services.midiLister);
    parts.folders.settings = programDirectory;
    parts.folders.data = services.dataDirectory.empty() ? programDirectory : services.dataDirectory;
    parts.folders.recordings =
        services.recordingDirectory.empty() ? programDirectory : services.recordingDirectory;
    PrepareSession(*session, std::move(parts));
    modePages = std::make_unique<ModePages>(this, session->Modes(), modifiedMarkerView.get());
    startError = PlanStart(*session, services.start, plan);
    if (!startError.empty()) return;
    // The mode and the output are chosen before the layout and the MIDI menu
    // show them.
    if (plan.modeIndex >= 0) session->SwitchMode(plan.modeIndex);
    if (plan.midiIndex >= 0) session->Midi().midiDeviceIndex = plan.midiIndex;
    // Checked by PlanStart a moment ago; a name that stopped resolving since
    // leaves OSC as the settings file had it.
    if (const std::string error = ApplyPlannedOsc(*session, plan); !error.empty()) LogLine(error);
    DeviceMenus::Peers peers;
    peers.showCameraChange = [this](const TrackingSession::CameraChange& change) {
        return ShowCameraChange(change);
    };
    peers.statusChanged = [this] { status->Wake(); };
    devices = std::make_unique<DeviceMenus>(this, *session, std::move(peers));
    devices->ResetCameras();
}

void MainFrame::CreateLayout() {
    // The icon resource the window asks for is not shipped: the default icon shows.
    CreateMenus();
    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    SetStatusText("");
    CreateControlStrip();
    CreateSettingsZone();
    status->Start();
    modePages->ShowOnly(CurrentMode());
    modePages->Move(PictureAreaWidth() + 40, 100);
    SetBackgroundColour(switches->StripBackground());
}

bool MainFrame::StartTrackingThread() {
    const bool started = session->StartWorker(WorkerHooks());
    if (!started) LogLine("no worker thread could be started");
    return started;
}

TrackingLoopHooks MainFrame::WorkerHooks() {
    TrackingLoopHooks hooks = SettingsSavingHooks(programDirectory);
    hooks.frameBegun = frameBegun;
    // Posted like the pictures: the worker never waits for this thread.
    hooks.cameraLostChanged = [this](bool lost) {
        CallAfter([this, lost] { ShowCameraLost(lost); });
    };
    // Posted to the window itself, so that a window deleted another way in
    // the meantime drops the call with its other queued events. The window
    // outlives the worker: its destructor joins the thread.
    hooks.destroyWindow = [this] { CallAfter([this] { Destroy(); }); };
    return hooks;
}

Mode& MainFrame::CurrentMode() { return session->CurrentMode(); }

}  // namespace orvex
