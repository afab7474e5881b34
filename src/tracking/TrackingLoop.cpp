#include "tracking/TrackingLoop.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "image/WholePicture.h"
#include "midi/MidiOutput.h"
#include "modes/Mode.h"
#include "outputs/CsvLog.h"
#include "outputs/OscOutput.h"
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
    if (!camera) {
        RetryLostCamera();
        return Outcome::NoCamera;
    }
    if (camera.get() != watchedCamera) {
        watchedCamera = camera.get();
        lastFrameTime = Clock::now();
    }
    if (!camera->Read(frame) || !IsBgr(frame)) {
        WatchForLoss(camera);
        return Outcome::NoFrame;
    }
    lastFrameTime = Clock::now();
    const double frameTime = SteadyValues::FrameTimeOf(*camera);

    std::unique_lock lock(state.iterationMutex, std::try_to_lock);
    // A command came between the read and now: the frame is dropped, and so
    // is a frame of a camera that is no longer the one in use.
    if (!lock.owns_lock() || state.PauseRequested() || state.camera != camera) {
        return Outcome::Paused;
    }
    if (hooks.frameBegun) hooks.frameBegun();

    const FrameSettings settings = state.Snapshot();
    std::vector<TrackedObject> results = processor.Process(frame, settings);
    const cv::Mat& picture = processor.Picture();
    const int modeIndex = state.currentModeIndex;
    Mode* mode = modeIndex >= 0 && modeIndex < static_cast<int>(state.modes.size())
                     ? state.modes[static_cast<std::size_t>(modeIndex)].get()
                     : nullptr;
    // The objects' values before mapping, steadied when the mode asks for it
    // (results then hold the steadied objects).
    const std::vector<ObjectMeasure>& measures =
        steadyValues.Apply(results, processor.Measures(), frameTime, camera, mode, settings,
                           picture.cols, picture.rows);
    const int acceptedCount = static_cast<int>(measures.size());

    if (state.recording && state.videoRecorder) {
        state.writingFrame = true;
        state.videoRecorder->WriteFrame(picture);
        state.writingFrame = false;
    }

    if (state.midiOutput) {
        state.midiOutput->Port()->SetSendChangesOnly(state.play.Get().sendChangesOnly);
    }
    state.modeBusy = true;
    HandOverToMode(results, settings.regionCount, state.outputMidi, state.lastZ,
                   [mode](int region, int x, int y, int z) {
                       if (mode) mode->Process(region, x, y, z);
                   });
    state.modeBusy = false;

    // The values before MIDI's rounding (steadied, when the mode asks for it)
    // go to every output of full precision; OSC velocities follow the time
    // of the read, which never goes back as a looping video file's does.
    if (state.oscOutput) {
        static const std::string noMode;
        state.oscSendFailures += static_cast<std::uint64_t>(state.oscOutput->SendFrame(
            {OscTime(lastFrameTime), results, measures, picture.cols, picture.rows, settings.ranges,
             mode ? mode->GetName() : noMode}));
    }

    if (state.outputCsv && state.csvLog) {
        state.csvLog->WriteRow(results);
        if (state.csvLog->TakeWriteFailure()) state.csvWriteFailed = true;
    }

    state.objectsSeen = acceptedCount;
    state.objectCoversPicture =
        acceptedCount == 1 && CoversNearlyWholePicture(measures.front(), frame.cols, frame.rows);
    ++state.framesProcessed;

    // The picture belongs to this thread, so it is handed over after the
    // devices are free again.
    lock.unlock();
    state.handOff.Deposit(picture, AxisPanelValues(results, settings.objectCount, acceptedCount),
                          steadyValues.Sample());
    return Outcome::Processed;
}

void TrackingLoop::WatchForLoss(const std::shared_ptr<Camera>& camera) {
    const Clock::time_point now = Clock::now();
    if (now - lastFrameTime < lossTimeout) return;
    std::shared_ptr<Camera> released;
    {
        std::unique_lock lock(state.iterationMutex, std::try_to_lock);
        // A command is changing things: the next turn looks again.
        if (!lock.owns_lock() || state.PauseRequested() || state.camera != camera) return;
        // A source nobody can open again stays: it may give frames later.
        if (!state.reopenCamera) return;
        released = std::move(state.camera);
        state.cameraLost = true;
        // As if every object had left the picture: the mode releases what it
        // holds, which would otherwise sound until the camera came back.
        const int modeIndex = state.currentModeIndex;
        if (modeIndex >= 0 && modeIndex < static_cast<int>(state.modes.size())) {
            Mode* mode = state.modes[static_cast<std::size_t>(modeIndex)].get();
            std::vector<TrackedObject> none;
            HandOverToMode(
                none, mode->RegionCount(), true, state.lastZ,
                [mode](int region, int x, int y, int z) { mode->Process(region, x, y, z); });
        }
    }
    // Let go of outside the mutex: closing a device may take a while.
    released.reset();
    watchedCamera = nullptr;
    nextRetryTime = now + retryPause;
    TellCameraLost(true);
}

void TrackingLoop::RetryLostCamera() {
    if (!state.cameraLost) {
        reopened.reset();
        return;
    }
    if (!reopened) {
        if (Clock::now() < nextRetryTime) return;
        nextRetryTime = Clock::now() + retryPause;
        CameraReopener reopen;
        {
            std::unique_lock lock(state.iterationMutex, std::try_to_lock);
            if (!lock.owns_lock() || state.PauseRequested() || state.camera ||
                !state.reopenCamera) {
                return;
            }
            reopen = state.reopenCamera;
            reopenedGeneration = state.sourceGeneration;
        }
        // Opened without the mutex, so that commands and the end of the run
        // never wait for a device that is slow to open.
        reopened = reopen();
        if (!reopened) return;
    }
    std::unique_ptr<Camera> stale;
    {
        std::unique_lock lock(state.iterationMutex, std::try_to_lock);
        // Installed on a later turn when a command holds the mutex now.
        if (!lock.owns_lock() || state.PauseRequested()) return;
        if (state.camera || state.sourceGeneration != reopenedGeneration) {
            // Another source was chosen meanwhile.
            stale = std::move(reopened);
        } else {
            state.imageWidth = reopened->Width();
            state.imageHeight = reopened->Height();
            state.camera = std::move(reopened);
            state.cameraLost = false;
        }
    }
    if (!stale) TellCameraLost(false);
}

void TrackingLoop::TellCameraLost(bool lost) {
    if (hooks.cameraLostChanged) hooks.cameraLostChanged(lost);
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
