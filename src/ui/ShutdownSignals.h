#pragma once

#include <functional>

class wxWindow;

namespace orvex {

// A performer's session can end around the program: Ctrl+C in its terminal
// (SIGINT), the terminal closed or the user logged out (SIGHUP), a session
// manager or kill (SIGTERM). Each must end the run the way File > Exit does,
// so that sounding notes are released and the settings written.
//
// The handler itself only marks the signal and writes one byte to a pipe;
// the GUI thread watches the pipe and runs onSignal there, once. A second
// signal while the program is still ending ends it at once.
//
// Before the window exists nothing needs saving: EndStartUpOnSignals, called
// first thing in main, makes SIGINT, SIGTERM and SIGHUP end start-up at once
// with status 0 (a start-up held up by a frozen JACK server would otherwise
// end by the signal's default action, or not at all). The process's end
// releases whatever start-up opened; no file has been written yet.
void EndStartUpOnSignals();

// Returns false when the signals could not be taken over; they then keep
// their default action. Called once, on the GUI thread, before the event
// loop runs.
bool EndRunOnSignals(std::function<void()> onSignal);

// The same, where onSignal is File > Exit of window (when it still exists).
bool EndRunOnSignals(wxWindow* window);

}  // namespace orvex
