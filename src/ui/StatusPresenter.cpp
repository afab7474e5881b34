/*
 * Reads the tracking session on a 40 ms wxTimer owned by the frame and shows the results: the MIDI
 * activity light, the status bar text, which row of which incremental axis page is learning, and
 * the MIDI Map's rows. Wake restarts the timer at the fast pace, and SleepWhenIdle stops or slows
 * it once nothing moves. FrameShown, OnLearnRow and ShowMidiMap all end by waking it. CreateLight
 * must run before the first tick, since both the tick and Layout use the light. After Stop, the
 * stopped flag keeps ticks and Wake from doing anything.
 */
#include "ui/StatusPresenter.h"

#include <wx/frame.h>

#include "midi/MidiOutput.h"
#include "midi/MidiOutputWatch.h"
#include "modes/IncrementalMode.h"
#include "modes/MidiMap.h"
#include "tracking/StatusLine.h"
#include "tracking/TrackingSession.h"
#include "ui/MainFrameIds.h"
#include "ui/MidiMapWindow.h"
#include "ui/panels/IncrementalAxisPanel.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/LearnEvent.h"
#include "ui/panels/ModePages.h"

namespace orvex {

namespace {

// Often enough for a light that stays lit about 100 ms after a message.
constexpr int statusTimerMilliseconds = 40;
// Frames that stopped this long ago have had their rates shown as 0.
constexpr std::chrono::seconds framesStoppedAfter{1};
const wxColour lightOn(40, 220, 60);
const wxColour lightOff(70, 70, 70);
// Indexed by a LearnRow's axis (0 to 2) for the status line.
const char* const axisNames[3] = {"X Axis", "Y Axis", "Z Axis"};

// Picks the first of the session's modes that is an IncrementalMode, by dynamic_cast. Returns
// nullptr when none is.
IncrementalMode* Incremental(const TrackingSession& session) {
    for (const auto& mode : session.Modes()) {
        if (auto* incremental = dynamic_cast<IncrementalMode*>(mode.get())) return incremental;
    }
    return nullptr;
}

}  // namespace

StatusPresenter::StatusPresenter(wxFrame* frame, TrackingSession& session, Peers peers)
    : frame(frame), session(&session), peers(std::move(peers)) {}

// Stop only stops the timer and sets a flag, so calling it again here after an explicit Stop does
// no harm.
StatusPresenter::~StatusPresenter() { Stop(); }

Mode& StatusPresenter::CurrentMode() { return session->CurrentMode(); }

void StatusPresenter::CreateLight(wxWindow* outputMidiCheck) {
    // Left of the Output MIDI box, on its row (Layout moves it).
    midiActivityLight = new wxWindow(frame, IdMidiActivityLight, wxPoint(214, 325), wxSize(10, 10),
                                     wxBORDER_SIMPLE, "midiActivityLight");
    midiActivityLight->SetBackgroundColour(lightOff);
    midiActivityLight->SetToolTip("Lights when a MIDI message goes out");
    midiActivityLight->MoveAfterInTabOrder(outputMidiCheck);
}

void StatusPresenter::Start() {
    // The frame owns the timer, so its ticks arrive at the frame. Binding by the timer's id routes
    // them to this presenter.
    statusRates = std::make_unique<StatusRates>();
    statusTimer = std::make_unique<wxTimer>(frame);
    frame->Bind(wxEVT_TIMER, &StatusPresenter::OnStatusTimer, this, statusTimer->GetId());
    // EVT_LEARN_ROW is a command event, so it climbs from an axis page up to the frame, where this
    // handler catches it.
    frame->Bind(EVT_LEARN_ROW, &StatusPresenter::OnLearnRow, this);
    statusTimer->Start(statusTimerMilliseconds);
}

// 214 keeps the light at the x it was created at, relative to the strip's corner.
void StatusPresenter::Layout(int x, int y) { midiActivityLight->Move(x + 214, y + 5); }

void StatusPresenter::Stop() {
    if (statusTimer) statusTimer->Stop();
    stopped = true;
}

void StatusPresenter::FrameShown() {
    // SleepWhenIdle keeps the fast pace for framesStoppedAfter (1 s) after this time.
    lastFrameShown = std::chrono::steady_clock::now();
    Wake();
}

void StatusPresenter::Wake() {
    if (stopped || !statusTimer) return;
    // Also restarts a timer running at the slow watch pace. That interval differs from 40, so Wake
    // brings back the fast pace.
    if (!statusTimer->IsRunning() || statusTimer->GetInterval() != statusTimerMilliseconds) {
        statusTimer->Start(statusTimerMilliseconds);
    }
}

void StatusPresenter::SleepWhenIdle(std::chrono::steady_clock::time_point now, bool learning) {
    // Keeps ticking at 40 ms while the light is lit, a learn runs, or a frame came less than 1 s
    // ago. With a frame at t, a tick at t+0.6 s returns here, and one at t+1.04 s goes on.
    if (midiActivityLit || learning || now - lastFrameShown < framesStoppedAfter) return;
    // A wanted output that came back but would not open yet is tried again
    // at the watch's pace; the watch wakes this timer when outputs change.
    if (session->Midi().ReturnedDevice() >= 0) {
        const int slow = static_cast<int>(MidiOutputWatch::defaultPeriod.count());
        // Restarts only when the interval differs, so each slow tick does not restart the
        // countdown.
        if (statusTimer->GetInterval() != slow) statusTimer->Start(slow);
        return;
    }
    // Fully stopped until Wake or FrameShown starts it again.
    statusTimer->Stop();
}

void StatusPresenter::OnStatusTimer(wxTimerEvent&) {
    // A tick can still arrive while the frame is being destroyed or after Stop; both are ignored.
    if (frame->IsBeingDeleted() || stopped) return;
    const auto now = StatusRates::Clock::now();
    MidiPort& port = *session->Midi().Port();

    // The light is checked on every tick. It is repainted only when its state flips.
    const bool lit = MidiActive(port.Traffic(), now);
    if (lit != midiActivityLit) {
        midiActivityLit = lit;
        midiActivityLight->SetBackgroundColour(lit ? lightOn : lightOff);
        midiActivityLight->Refresh();
    }

    // The status text, learn display and map below run only when StatusRates says they are due.
    if (!statusRates->Due(now)) return;
    // The outputs are followed before the session's status is read.
    peers.followMidiOutputs();
    StatusLine line = session->ReadStatus(*statusRates, now);
    line.source = peers.sourceName();
    IncrementalMode* incremental = Incremental(*session);
    const IncrementalMode::LearnRow learning =
        incremental ? incremental->Learning(now) : IncrementalMode::LearnRow{};
    if (learning.axis >= 0) {
        // Rows are shown counting from 1. Axis 1, row 2 reads "Y Axis row 3 alone sends".
        line.learning = std::string(axisNames[learning.axis]) + " row " +
                        std::to_string(learning.row + 1) + " alone sends";
    }
    if (IncrementalModePanel* page = peers.modePages->IncrementalPage()) {
        for (int axis = 0; axis < 3; ++axis) {
            // Every page other than the learning axis gets -1, which clears its context menu tick.
            page->GetAxisPanel(axis).ShowLearning(learning.axis == axis ? learning.row : -1);
        }
    }
    const wxString text = wxString::FromUTF8(FormatStatusLine(line));
    // The status bar is rewritten only when the text changes.
    if (text != statusShown) {
        statusShown = text;
        frame->SetStatusText(text);
    }
    if (midiMapWindow != nullptr && midiMapWindow->IsShown()) {
        midiMapWindow->ShowRows(MidiMapRows(CurrentMode(), port.Sent()));
    }
    // A running learn keeps the timer awake.
    SleepWhenIdle(now, learning.axis >= 0);
}

void StatusPresenter::OnLearnRow(wxCommandEvent& event) {
    IncrementalMode* incremental = Incremental(*session);
    // A learn request counts only while the incremental mode is the current one.
    if (incremental == nullptr || &CurrentMode() != incremental) return;
    // The axis comes from ExtraLong and the row from Int, as OnRowContextMenu packs them.
    const int axis = static_cast<int>(event.GetExtraLong());
    const int row = event.GetInt();
    // Asking again for the row that is learning ends it. Any other row starts its own learn
    // instead.
    if (incremental->Learning() == IncrementalMode::LearnRow{axis, row}) {
        incremental->EndLearn();
    } else {
        incremental->StartLearn(axis, row);
    }
    Wake();
}

void StatusPresenter::ShowMidiMap(std::function<void(int group, int row)> selectRow) {
    if (midiMapWindow == nullptr) {
        // The window is made once, so only the first call's selectRow is kept.
        midiMapWindow = new MidiMapWindow(frame, std::move(selectRow));
        midiMapWindow->SetId(IdMidiMapWindow);
    }
    // Rows are filled before Show, so the window first appears with current values.
    midiMapWindow->ShowRows(MidiMapRows(CurrentMode(), session->Midi().Port()->Sent()));
    midiMapWindow->Show();
    midiMapWindow->Raise();
    // Wakes the timer so the visible map keeps being refreshed.
    Wake();
}

}  // namespace orvex
