#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <wx/string.h>
#include <wx/timer.h>

class wxCommandEvent;
class wxFrame;
class wxWindow;

namespace orvex {

class MidiMapWindow;
class Mode;
class StatusRates;
class TrackingSession;
class ModePages;

// What the window says about what it does: the status bar, the MIDI activity
// light, the MIDI Map's values and MIDI learn. Everything is read from the
// worker's counters on this thread's timer; the worker never touches a
// window. The timer runs only while there is something to follow: frames
// coming, the light lit, a row learning. In between it sleeps until a frame,
// a command or a change of the MIDI outputs wakes it.
class StatusPresenter {
public:
    struct Peers {
        ModePages* modePages = nullptr;
        // The camera's name or the video file's, "" without a source.
        std::function<std::string()> sourceName;
        // Outputs that came or went: the session follows, the menu shows.
        std::function<void()> followMidiOutputs;
    };

    StatusPresenter(wxFrame* frame, TrackingSession& session, Peers peers);
    ~StatusPresenter();
    StatusPresenter(const StatusPresenter&) = delete;
    StatusPresenter& operator=(const StatusPresenter&) = delete;

    // The light left of the Output MIDI box, after it in the tab order.
    void CreateLight(wxWindow* outputMidiCheck);
    // The timer's first round, once the window is complete.
    void Start();
    // The strip's top left corner is at (x, y).
    void Layout(int x, int y);
    // A picture was shown: the rates are followed until frames stop.
    void FrameShown();
    // Something the status bar tells may have changed.
    void Wake();
    // Stops for good; the state goes before the window does.
    void Stop();

    // Play > MIDI Map...; selectRow is the map's double-click.
    void ShowMidiMap(std::function<void(int group, int row)> selectRow);

private:
    void OnStatusTimer(wxTimerEvent& event);
    void OnLearnRow(wxCommandEvent& event);
    // Stops the timer, or slows it, once nothing moves.
    void SleepWhenIdle(std::chrono::steady_clock::time_point now, bool learning);
    Mode& CurrentMode();

    wxFrame* const frame;
    TrackingSession* const session;
    // Stop was called: the session goes before the window does.
    bool stopped = false;
    Peers peers;

    wxWindow* midiActivityLight = nullptr;
    bool midiActivityLit = false;
    std::unique_ptr<wxTimer> statusTimer;
    std::unique_ptr<StatusRates> statusRates;
    wxString statusShown;
    std::chrono::steady_clock::time_point lastFrameShown{};
    // Made on first use; the window hierarchy owns it.
    MidiMapWindow* midiMapWindow = nullptr;
};

}  // namespace orvex
