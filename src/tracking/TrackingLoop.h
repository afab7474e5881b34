#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "image/FrameProcessor.h"
#include "settings/SettingsFile.h"
#include "tracking/SteadyValues.h"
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
    // Called on the worker once it holds the iteration mutex for a frame it
    // has read, before the frame's work; empty in the program. Tests hold a
    // frame here to show what a command waits for.
    std::function<void()> frameBegun;
    // Called on the worker when the camera is lost (true) and when it is
    // back (false); it must not wait for another thread.
    std::function<void(bool lost)> cameraLostChanged;
};

// The capture and tracking loop: runs on the worker thread, reads the
// session's shared state, hands pictures and axis values to the GUI thread
// through state.handOff and never waits for the GUI thread.
class TrackingLoop {
public:
    // How long an idle turn (paused, no camera, no frame) sleeps, so that the
    // worker does not spin while it has nothing to do.
    static constexpr std::chrono::milliseconds idlePause{5};
    // A camera that gives no frame for this long (reads that fail, or none
    // ready) is lost: it is released, and its source is opened again every
    // retryPause until it gives frames again.
    static constexpr std::chrono::milliseconds lossTimeout{2000};
    static constexpr std::chrono::milliseconds retryPause{2000};

    enum class Outcome { Processed, Paused, NoCamera, NoFrame };

    // releaseDevices is the first step of the end of the run (the session's
    // ReleaseDevices): notes released, port closed, video finished, camera let go.
    TrackingLoop(TrackingState& state, std::function<void()> releaseDevices,
                 TrackingLoopHooks hooks);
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

    // The end of the run, once, on whichever thread asks first: the worker
    // at the end of Run, or the GUI thread when the worker is stuck in a
    // camera read. In order: release the devices (MIDI output, video file,
    // camera), write the settings, ask
    // for the window's destruction. False when it was already claimed.
    bool Shutdown();

    // Waits up to timeout for the end of the run to be done (by either
    // thread); true when it is.
    bool WaitForShutdown(std::chrono::milliseconds timeout);

    // Waits up to timeout for Run to return; true when it has (or when no
    // worker thread was started).
    bool WaitForReturn(std::chrono::milliseconds timeout);

    // The window is going: the end of the run, whoever does it, no longer
    // asks for its destruction.
    void ForgetWindow();

    // Asks for the window's destruction unless that was asked before or the
    // window is already going. For a shutdown that another thread claimed
    // and never finished.
    void RequestWindowDestruction();

    // Hands owner, the session this loop belongs to, over to the worker
    // thread, which is stuck (in a camera read, say) and destroys the session
    // when it returns. Destroys it here when the worker has already returned
    // or never ran.
    void KeepUntilReturn(std::shared_ptr<void> owner);

    // How many workers, over all sessions, were left behind and still run.
    static int WorkersLeftBehind();

private:
    // What Run does after the end of the run.
    void Finish();
    // The read of camera gave no frame: after lossTimeout without one the
    // camera is released and its held notes with it.
    void WatchForLoss(const std::shared_ptr<Camera>& camera);
    // Without a camera: opens a lost camera's source again when it is time.
    void RetryLostCamera();
    // A loss or a return, told to the hook.
    void TellCameraLost(bool lost);

    using Clock = std::chrono::steady_clock;
    // Worker only: the camera last read and when it last gave a frame.
    const Camera* watchedCamera = nullptr;
    Clock::time_point lastFrameTime{};
    Clock::time_point nextRetryTime{};
    // A reopened camera not yet installed (a command held the mutex), with
    // the source generation it was opened for.
    std::unique_ptr<Camera> reopened;
    std::uint64_t reopenedGeneration = 0;

    TrackingState& state;
    std::function<void()> releaseDevices;
    TrackingLoopHooks hooks;
    FrameProcessor processor;
    SteadyValues steadyValues;
    cv::Mat frame;
    std::thread worker;

    // The end of the run, shared by the worker and the GUI thread.
    std::mutex endMutex;
    std::condition_variable endChanged;
    bool shutdownClaimed = false;
    bool shutdownDone = false;
    bool windowRequested = false;
    bool windowGone = false;
    bool workerReturned = false;
    // Set when the worker was left behind: it destroys the session itself.
    std::shared_ptr<void> keptByWorker;
};

}  // namespace orvex
