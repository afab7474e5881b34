#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "settings/SettingsFile.h"
#include "tracking/FrameProcessor.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"

namespace orvex {

// What the loop asks of its surroundings at the end of the run.
struct TrackingLoopHooks {
    // Writes the settings file; empty = SaveSettingsFile(settings) into the
    // program directory.
    std::function<void(const Settings&)> saveSettings;
    // Asks the GUI thread to destroy the window. Called from the worker as its
    // very last act, so it must only post the request, never wait for it.
    std::function<void()> destroyWindow;
};

// The capture and tracking loop: runs on the worker thread, reads the
// session's shared state, hands pictures and axis values to the GUI thread
// through state.handOff and never waits for the GUI thread.
class TrackingLoop {
public:
    // How long an idle turn (paused, no camera, no frame) sleeps, so that the
    // worker does not spin while it has nothing to do.
    static constexpr std::chrono::milliseconds idlePause{5};

    enum class Outcome { Processed, Paused, NoCamera, NoFrame };

    TrackingLoop(TrackingSession& session, TrackingLoopHooks hooks);
    // Joins the worker thread if Start made one. Normally the worker has
    // finished by then (it asked for the window's destruction as its last
    // act); if it still runs, it is stopped first and its shutdown skips the
    // destruction request, since the window is already going.
    ~TrackingLoop();
    TrackingLoop(const TrackingLoop&) = delete;
    TrackingLoop& operator=(const TrackingLoop&) = delete;

    // Starts the worker thread running Run(). False when the thread cannot be
    // started; then nobody will ever run the shutdown, and the window must
    // call Shutdown() itself when asked to close.
    bool Start();

    // The worker's whole life: iterations until stopRequested, then Shutdown().
    void Run();

    // One turn of the loop: capture, image work, record, mode, CSV, display.
    // Never blocks on the GUI thread: while a command holds iterationMutex
    // the turn counts as paused.
    Outcome RunIteration();

    // In order: release the devices (MIDI output, video file, camera; see
    // TrackingSession::ReleaseDevices), write the settings, ask for the
    // window's destruction.
    void Shutdown();

private:
    TrackingSession& session;
    TrackingState& state;
    TrackingLoopHooks hooks;
    FrameProcessor processor;
    cv::Mat frame;
    std::thread worker;
    std::atomic<bool> windowGone{false};
};

}  // namespace orvex
