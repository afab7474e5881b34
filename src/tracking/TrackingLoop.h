#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "image/FrameProcessor.h"
#include "settings/SettingsFile.h"
#include "tracking/SmoothedValues.h"
#include "tracking/TrackingState.h"

namespace orvex {

// What the loop asks of its surroundings at the end of the run.
struct TrackingLoopHooks {
    // Writes the settings file; empty = SaveSettingsFile(settings) into the
    // program directory.
    std::function<void(const Settings&)> saveSettings;
    // Asks the GUI thread to destroy the window. Called by whichever thread
    // ends the run, as its very last act, so it must only post the request,
    // never wait for it.
    std::function<void()> destroyWindow;
    // Called on the worker for a frame it has read, before the frame's work;
    // empty in the program. Tests hold a frame here to show what a command
    // waits for.
    std::function<void()> frameBegun;
    // Called on the worker when the camera is lost (true) and when it is
    // back (false); it must not wait for another thread.
    std::function<void(bool lost)> cameraLostChanged;
};

// The capture and tracking loop: runs on the worker thread, the one owner of
// the devices in the session's state. Between two frames it runs the
// commands waiting in state.Commands(); with nothing to do it sleeps there
// until a command, a frame from the camera's reader or its next deadline
// (a lost camera's retry, a silent camera's loss). It hands pictures and
// axis values to the GUI thread through state.HandOff() and never waits for
// the GUI thread.
class TrackingLoop {
public:
    // After a read that gave no frame, the next is asked for this much later.
    static constexpr std::chrono::milliseconds failedReadPause{5};
    // A camera that gives no frame for this long (reads that fail, or one
    // that does not return) is lost: it is released, and its source is
    // opened again every retryPause until it gives frames again.
    static constexpr std::chrono::milliseconds lossTimeout{2000};
    static constexpr std::chrono::milliseconds retryPause{2000};

    enum class Outcome { Processed, NoCamera, NoFrame };

    // releaseDevices is the first step of the end of the run (the session's
    // ReleaseDevices): notes released, port closed, video finished, camera let go.
    TrackingLoop(TrackingState& state, std::function<void()> releaseDevices,
                 TrackingLoopHooks hooks);
    // Stops and joins the worker thread if Start made one; a worker still
    // running ends the run without asking for the window's destruction,
    // since the window is already going.
    ~TrackingLoop();
    TrackingLoop(const TrackingLoop&) = delete;
    TrackingLoop& operator=(const TrackingLoop&) = delete;

    // Starts the worker thread running Run(). False when the thread cannot be
    // started; then nobody will ever run the shutdown, and the window must
    // call Shutdown() itself when asked to close.
    bool Start();

    // The worker's whole life: commands and frames until the stop request,
    // then Shutdown().
    void Run();

    // One turn for a caller that steps the loop itself (tests, benchmarks):
    // the waiting commands, then one frame read and processed, waiting for
    // the read.
    Outcome RunIteration();

    // Asks the worker to end the run.
    void RequestStop() { state.Commands().RequestStop(); }

    // The end of the run, once: release the devices (MIDI output, video
    // file, camera), write the settings, ask for the window's destruction.
    // False when it was already claimed. Without withDevices the devices are
    // left alone, for a worker that hangs in one of them.
    bool Shutdown(bool withDevices = true);

    // Waits up to timeout for Run to return; true when it has (or when no
    // worker thread was started).
    bool WaitForReturn(std::chrono::milliseconds timeout);

    // The window is going: the end of the run no longer asks for its
    // destruction.
    void ForgetWindow();

    // Asks for the window's destruction unless that was asked before or the
    // window is already going.
    void RequestWindowDestruction();

private:
    using Clock = std::chrono::steady_clock;

    static void RunCommands(std::vector<std::packaged_task<void()>> commands);
    // One turn of Run: takes the frame the reader has read, if any, and asks
    // for the next; watches a camera that gives none.
    void Turn();
    // When Run must wake at the latest, commands and frames aside.
    Clock::time_point NextWake() const;
    // Makes the reader of the camera in use; false without a camera.
    bool MatchReader();
    // A read returned: its frame processed (true), or the camera watched.
    bool HandleRead(CameraReader::Frame& read);
    // Capture done: image work, record, mode, outputs, CSV, display.
    void Process(CameraReader::Frame& read);
    // No frame for lossTimeout: the camera is released, and the notes its
    // frames held with it.
    void WatchForLoss();
    // Without a camera: opens a lost camera's source again when it is time.
    void RetryLostCamera();
    // A loss or a return, told to the hook.
    void TellCameraLost(bool lost);

    TrackingState& state;
    std::function<void()> releaseDevices;
    TrackingLoopHooks hooks;
    FrameProcessor processor;
    SmoothedValues smoothedValues;
    std::thread worker;

    // Worker only: when the camera last gave a frame, when to ask for the
    // next and when to open a lost camera again.
    Clock::time_point lastFrameTime{};
    Clock::time_point nextReadTime{};
    Clock::time_point nextRetryTime{};

    std::atomic<bool> shutdownClaimed{false};
    std::promise<void> returned;
    std::shared_future<void> returnedSignal = returned.get_future().share();
    // The window's destruction is asked for once, never after it went.
    std::mutex windowMutex;
    bool windowRequested = false;
    bool windowGone = false;
};

}  // namespace orvex
