#include "tracking/TrackingLoop.h"

#include <atomic>
#include <system_error>
#include <utility>

#include "modes/Mode.h"
#include "outputs/CsvLog.h"
#include "outputs/VideoRecorder.h"

namespace orvex {

namespace {

// Cameras convert to 8-bit BGR themselves (Camera::Read); a frame that still
// is not would make the image work throw on this thread, so it is skipped.
bool IsBgr(const cv::Mat& frame) { return !frame.empty() && frame.type() == CV_8UC3; }

std::atomic<int> leftBehind{0};

}  // namespace

TrackingLoop::TrackingLoop(TrackingState& state, std::function<void()> releaseDevices,
                           TrackingLoopHooks hooks)
    : state(state), releaseDevices(std::move(releaseDevices)), hooks(std::move(hooks)) {}

TrackingLoop::~TrackingLoop() {
    if (!worker.joinable()) return;
    ForgetWindow();
    state.stopRequested = true;
    worker.join();
}

bool TrackingLoop::Start() {
    if (worker.joinable()) return true;
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void TrackingLoop::Run() {
    while (!state.stopRequested) {
        // An idle turn sleeps briefly instead of spinning; a processed frame
        // goes straight on, paced by the camera.
        if (RunIteration() != Outcome::Processed) std::this_thread::sleep_for(idlePause);
    }
    // Does nothing when the GUI thread ended the run while this thread was
    // stuck in a read.
    Shutdown();
    Finish();
}

void TrackingLoop::Finish() {
    std::shared_ptr<void> owner;
    {
        std::lock_guard lock(endMutex);
        workerReturned = true;
        owner = std::move(keptByWorker);
        if (owner) {
            // Nobody will join this thread: its session goes with it.
            worker.detach();
            --leftBehind;
        }
        endChanged.notify_all();
    }
    // owner, if any, is destroyed here, after endMutex was let go: this
    // thread was the last one to use the session.
}

TrackingLoop::Outcome TrackingLoop::RunIteration() {
    if (state.PauseRequested()) return Outcome::Paused;
    // The camera is taken under the mutex and read without it, so that a read
    // that stalls holds up no command. The reference keeps the camera alive
    // through the read when a command replaces or releases it meanwhile; it
    // is let go of only while the mutex is free, so a camera that goes with
    // it closes outside the mutex.
    std::shared_ptr<Camera> camera;
    {
        std::unique_lock lock(state.iterationMutex, std::try_to_lock);
        // A command holding the mutex is replacing a device; a flag raised
        // while this turn took the mutex counts as well.
        if (!lock.owns_lock() || state.PauseRequested()) return Outcome::Paused;
        camera = state.camera;
    }
    if (!camera) return Outcome::NoCamera;
    if (!camera->Read(frame) || !IsBgr(frame)) return Outcome::NoFrame;

    std::unique_lock lock(state.iterationMutex, std::try_to_lock);
    // A command came between the read and now: the frame is dropped, and so
    // is a frame of a camera that is no longer the one in use.
    if (!lock.owns_lock() || state.PauseRequested() || state.camera != camera) {
        return Outcome::Paused;
    }
    if (hooks.frameBegun) hooks.frameBegun();

    const FrameSettings settings = state.Snapshot();
    std::vector<TrackedObject> results = processor.Process(frame, settings);
    const int acceptedCount = static_cast<int>(results.size());
    const cv::Mat& picture = processor.Picture();

    if (state.recording && state.videoRecorder) {
        state.writingFrame = true;
        state.videoRecorder->WriteFrame(picture);
        state.writingFrame = false;
    }

    const int modeIndex = state.currentModeIndex;
    Mode* mode = modeIndex >= 0 && modeIndex < static_cast<int>(state.modes.size())
                     ? state.modes[static_cast<std::size_t>(modeIndex)].get()
                     : nullptr;
    state.modeBusy = true;
    HandOverToMode(results, settings.regionCount, state.outputMidi, state.lastZ,
                   [mode](int region, int x, int y, int z) {
                       if (mode) mode->Process(region, x, y, z);
                   });
    state.modeBusy = false;

    if (state.outputCsv && state.csvLog) {
        state.csvLog->WriteRow(results);
        if (state.csvLog->TakeWriteFailure()) state.csvWriteFailed = true;
    }

    // The picture belongs to this thread, so it is handed over after the
    // devices are free again.
    lock.unlock();
    state.handOff.Deposit(picture, AxisPanelValues(results, settings.objectCount, acceptedCount));
    return Outcome::Processed;
}

bool TrackingLoop::Shutdown() {
    {
        std::lock_guard lock(endMutex);
        if (shutdownClaimed) return false;
        shutdownClaimed = true;
    }
    if (releaseDevices) releaseDevices();

    const Settings settings = state.CurrentSettings();
    if (hooks.saveSettings) {
        hooks.saveSettings(settings);
    } else {
        SaveSettingsFile(settings);
    }

    RequestWindowDestruction();
    std::lock_guard lock(endMutex);
    shutdownDone = true;
    endChanged.notify_all();
    return true;
}

bool TrackingLoop::WaitForShutdown(std::chrono::milliseconds timeout) {
    std::unique_lock lock(endMutex);
    return endChanged.wait_for(lock, timeout, [this] { return shutdownDone; });
}

bool TrackingLoop::WaitForReturn(std::chrono::milliseconds timeout) {
    std::unique_lock lock(endMutex);
    return endChanged.wait_for(lock, timeout,
                               [this] { return workerReturned || !worker.joinable(); });
}

void TrackingLoop::ForgetWindow() {
    std::lock_guard lock(endMutex);
    windowGone = true;
}

void TrackingLoop::RequestWindowDestruction() {
    // Under the lock, so that the request is made once and never races the
    // loop's destruction, which marks the window as going.
    std::lock_guard lock(endMutex);
    if (windowRequested || windowGone) return;
    windowRequested = true;
    if (hooks.destroyWindow) hooks.destroyWindow();
}

void TrackingLoop::KeepUntilReturn(std::shared_ptr<void> owner) {
    {
        std::lock_guard lock(endMutex);
        if (!workerReturned && worker.joinable()) {
            keptByWorker = std::move(owner);
            ++leftBehind;
            return;
        }
    }
    owner.reset();  // joins a worker that has returned
}

int TrackingLoop::WorkersLeftBehind() { return leftBehind; }

}  // namespace orvex
