#include "ui/MainFrame.h"

#include <wx/stattext.h>
#include <wx/timer.h>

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
#include "ui/Dialogs.h"
#include "ui/panels/StaticTextMarker.h"
#include "ui/panels/WxModePanelFactory.h"

namespace orvex {

// clang-format off
wxBEGIN_EVENT_TABLE(ZirozeZOREVoreraroriFrame, wxFrame)
    EVT_PAINT(ZirozeZOREVoreraroriFrame::OnPaint)
    EVT_CLOSE(ZirozeZOREVoreraroriFrame::OnClose)
    EVT_CHAR_HOOK(ZirozeZOREVoreraroriFrame::OnCharHook)
    EVT_MENU(wxID_EXIT, ZirozeZOREVoreraroriFrame::OnExit)
    EVT_MENU(wxID_ABOUT, ZirozeZOREVoreraroriFrame::OnAbout)
    EVT_SLIDER(IdThresholdSlider, ZirozeZOREVoreraroriFrame::OnThreshold)
    EVT_CHECKBOX(IdShowThresholdCheck, ZirozeZOREVoreraroriFrame::OnShowThresholdImage)
    EVT_CHECKBOX(IdInvertCheck, ZirozeZOREVoreraroriFrame::OnInvertImage)
    EVT_CHECKBOX(IdFilterCheck, ZirozeZOREVoreraroriFrame::OnFilterImage)
    EVT_BUTTON(IdFilterColourButton, ZirozeZOREVoreraroriFrame::OnFilterColour)
    EVT_CHECKBOX(IdOutputMidiCheck, ZirozeZOREVoreraroriFrame::OnOutputMidi)
    EVT_CHECKBOX(IdOutputCsvCheck, ZirozeZOREVoreraroriFrame::OnOutputCsv)
    EVT_CHECKBOX(IdZIsAllBlackCheck, ZirozeZOREVoreraroriFrame::OnZIsAllBlack)
    EVT_BUTTON(IdSettingsToggle, ZirozeZOREVoreraroriFrame::OnToggleSettings)
    EVT_BUTTON(IdRecordButton, ZirozeZOREVoreraroriFrame::OnRecord)
    EVT_BUTTON(IdStopButton, ZirozeZOREVoreraroriFrame::OnStopRecording)
    EVT_COMBOBOX(IdModeCombo, ZirozeZOREVoreraroriFrame::OnModeSelected)
    EVT_COMBOBOX(IdPresetCombo, ZirozeZOREVoreraroriFrame::OnPresetSelected)
    EVT_BUTTON(IdInitButton, ZirozeZOREVoreraroriFrame::OnInitButton)
    EVT_BUTTON(IdReloadButton, ZirozeZOREVoreraroriFrame::OnReload)
    EVT_BUTTON(IdDeleteButton, ZirozeZOREVoreraroriFrame::OnDelete)
    EVT_BUTTON(IdSaveButton, ZirozeZOREVoreraroriFrame::OnSave)
    EVT_BUTTON(IdSaveAsButton, ZirozeZOREVoreraroriFrame::OnSaveAs)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
    // No resize border and no maximise box: the layout is fixed.
    constexpr long FrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX;

}  // namespace

ZirozeZOREVoreraroriFrame::ZirozeZOREVoreraroriFrame(const wxString& title,
                                                     MainFrameServices services)
    : wxFrame(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(797, 515), FrameStyle, "frame"),
      programDirectory(std::move(services.programDirectory)),
      frameBegun(std::move(services.frameBegun)),
      displayFrame(std::make_unique<DisplayFrame>()) {
    // The fixed layout leaves room for a small font; every control inherits it.
    SetFont(GetFont().Smaller());
    modifiedMarker =
        new wxStaticText(this, wxID_ANY, "*", wxPoint(562, 42), wxSize(8, 20), 0, "staticText");
    modifiedMarker->Hide();
    modifiedMarkerView = std::make_unique<StaticTextMarker>(modifiedMarker);
    panelFactory = std::make_unique<WxModePanelFactory>(this);
    session = std::make_unique<TrackingSession>(std::move(services.cameras));
    state = &session->State();
    StartPlan plan;
    LoadInitialState(services, plan);
    // A window whose command line cannot be used is never shown.
    if (!startError.empty()) return;
    state->midiOutput->SetOpenFailureHandler([this] {
        ShowMessageBox(this, "Error opening MIDI Output!", "Error", wxOK | wxICON_ERROR);
    });
    CreateLayout();
    OpenStartDevices(plan, services.start);

    drawTimer.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { OnFrameReady(); }, drawTimer.GetId());
    // The worker's pictures are drawn here, on the GUI thread: the hand-off
    // only asks for a call, it never waits for it.
    state->handOff.SetNotify([this] { CallAfter(&ZirozeZOREVoreraroriFrame::OnFrameReady); });
}

ZirozeZOREVoreraroriFrame::~ZirozeZOREVoreraroriFrame() {
    // The timer reads the state, which goes below.
    if (statusTimer) statusTimer->Stop();
    // The worker's pictures stop reaching for this window before the join:
    // a window deleted while the worker still runs gets no calls queued.
    state->handOff.SetNotify({});
    drawTimer.Stop();
    // When the worker asked for this destruction as its last act, joining it
    // only waits for its thread to return. A worker stuck in a camera read is
    // not waited for: it gets the session, which it alone may still touch.
    state = nullptr;
    TrackingSession::Dispose(std::move(session));
}

void ZirozeZOREVoreraroriFrame::LoadInitialState(MainFrameServices& services, StartPlan& plan) {
    SessionParts parts;
    parts.midiBackend = std::move(services.midiBackend);
    parts.midiLister = std::move(services.midiLister);
    parts.folders.settings = programDirectory;
    parts.folders.data = services.dataDirectory.empty() ? programDirectory : services.dataDirectory;
    parts.folders.recordings =
        services.recordingDirectory.empty() ? programDirectory : services.recordingDirectory;
    parts.panels = panelFactory.get();
    parts.marker = modifiedMarkerView.get();
    PrepareSession(*session, std::move(parts));
    startError = PlanStart(*session, services.start, plan);
    if (!startError.empty()) return;
    // The mode and the output are chosen before the layout and the MIDI menu
    // show them.
    if (plan.modeIndex >= 0) session->SwitchMode(plan.modeIndex);
    if (plan.midiIndex >= 0) state->midiOutput->midiDeviceIndex = plan.midiIndex;
    // Checked by PlanStart a moment ago; a name that stopped resolving since
    // leaves OSC as the settings file had it.
    if (const std::string error = ApplyPlannedOsc(*session, plan); !error.empty()) LogLine(error);

    presetNames.clear();
    for (const auto& name : CurrentMode().ListPresets()) presetNames.Add(wxString::FromUTF8(name));
    ResetCameras();
}

void ZirozeZOREVoreraroriFrame::CreateLayout() {
    // The icon resource the window asks for is not shipped: the default icon shows.
    CreateMenus();
    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    SetStatusText("");
    CreateControlStrip();
    CreateSettingsZone();
    CreateStatusDisplay();
    state->regionCount = CurrentMode().regionCount;
    CurrentMode().ShowPanel(true);
    CurrentMode().MovePanel(PictureAreaWidth() + 40, 100);
    SetBackgroundColour(thresholdValueText->GetBackgroundColour());
}

bool ZirozeZOREVoreraroriFrame::StartTrackingThread() {
    const bool started = session->StartWorker(WorkerHooks());
    if (!started) LogLine("no worker thread could be started");
    return started;
}

TrackingLoopHooks ZirozeZOREVoreraroriFrame::WorkerHooks() {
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

Mode& ZirozeZOREVoreraroriFrame::CurrentMode() { return session->CurrentMode(); }

}  // namespace orvex
