#include "ui/MainFrame.h"

#include <wx/stattext.h>

#include "midi/MidiOutput.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"
#include "outputs/CsvLog.h"
#include "settings/SettingsFile.h"
#include "tracking/Camera.h"
#include "tracking/FrameHandOff.h"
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
    state->midiOutput = std::make_unique<MidiOutput>(std::move(services.midiBackend));
    state->csvLog = std::make_unique<CsvLog>(programDirectory);
    state->midiOutput->SetOpenFailureHandler([this] {
        ShowMessageBox(this, "Error opening MIDI Output!", "Error", wxOK | wxICON_ERROR);
    });
    LoadInitialState();
    CreateLayout();
    OpenSelectedCamera();
    if (!state->midiOutput->midiDeviceNames.empty()) {
        OpenMidiOutput(state->midiOutput->midiDeviceIndex);
    }

    drawTimer.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { OnFrameReady(); }, drawTimer.GetId());
    // The worker's pictures are drawn here, on the GUI thread: the hand-off
    // only asks for a call, it never waits for it.
    state->handOff.SetNotify([this] { CallAfter(&ZirozeZOREVoreraroriFrame::OnFrameReady); });
}

ZirozeZOREVoreraroriFrame::~ZirozeZOREVoreraroriFrame() {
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

void ZirozeZOREVoreraroriFrame::LoadInitialState() {
    const Settings settings = LoadSettingsFile(programDirectory);
    state->ApplySettings(settings);
    state->stopRequested = false;
    state->outputMidi = true;
    state->outputCsv = false;
    state->videoSavePath.Set(settings.videoSavePath.empty() ? programDirectory
                                                            : settings.videoSavePath);

    // The settings file reads only the index of a mode made below.
    state->currentModeIndex = settings.currentModeIndex;
    MidiPort* port = state->midiOutput->Port();
    state->modes.push_back(std::make_unique<IncrementalMode>(
        *panelFactory, port, modifiedMarkerView.get(), programDirectory));
    state->modes.push_back(std::make_unique<NoteMode>(*panelFactory, port, modifiedMarkerView.get(),
                                                      programDirectory));

    presetNames.clear();
    for (const auto& name : CurrentMode().ListPresets()) presetNames.Add(wxString::FromUTF8(name));

    state->midiOutput->EnumerateMidiOutputs();
    state->midiOutput->ChooseSavedDevice(settings.midiOutDevice);

    ResetCameras();

    state->ranges.Set(CurrentMode().ranges);
    state->regionCount = 1;
    state->objectCount = CurrentMode().objectCount;
}

void ZirozeZOREVoreraroriFrame::CreateLayout() {
    // The icon resource the window asks for is not shipped: the default icon shows.
    CreateMenus();
    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    SetStatusText("");
    CreateControlStrip();
    CreateSettingsZone();
    state->regionCount = CurrentMode().regionCount;
    CurrentMode().ShowPanel(true);
    CurrentMode().MovePanel(PictureAreaWidth() + 40, 100);
    SetBackgroundColour(thresholdValueText->GetBackgroundColour());
}

bool ZirozeZOREVoreraroriFrame::StartTrackingThread() {
    return session->StartWorker(WorkerHooks());
}

TrackingLoopHooks ZirozeZOREVoreraroriFrame::WorkerHooks() {
    TrackingLoopHooks hooks;
    hooks.frameBegun = frameBegun;
    hooks.saveSettings = [directory = programDirectory](const Settings& settings) {
        SaveSettingsFile(settings, directory);
    };
    // Posted to the window itself, so that a window deleted another way in
    // the meantime drops the call with its other queued events. The window
    // outlives the worker: its destructor joins the thread.
    hooks.destroyWindow = [this] { CallAfter([this] { Destroy(); }); };
    return hooks;
}

Mode& ZirozeZOREVoreraroriFrame::CurrentMode() { return session->CurrentMode(); }

}  // namespace orvex
