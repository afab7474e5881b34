#include "tracking/TrackingLoop.h"

#include <system_error>
#include <utility>

#include "modes/Mode.h"
#include "tracking/CsvLog.h"
#include "tracking/TrackingSession.h"
#include "tracking/VideoRecorder.h"

namespace orvex {

namespace {

// Cameras convert to 8-bit BGR themselves (Camera::Read); a frame that still
// is not would make the image work throw on this thread, so it is skipped.
bool IsBgr(const cv::Mat& frame) { return !frame.empty() && frame.type() == CV_8UC3; }

}  // namespace

TrackingLoop::TrackingLoop(TrackingSession& session, TrackingLoopHooks hooks)
    : session(session), state(session.State()), hooks(std::move(hooks)) {}

TrackingLoop::~TrackingLoop() {
    if (!worker.joinable()) return;
    windowGone = true;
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
    Shutdown();
}

TrackingLoop::Outcome TrackingLoop::RunIteration() {
    if (state.PauseRequested()) return Outcome::Paused;
    std::unique_lock lock(state.iterationMutex, std::try_to_lock);
    // A command holding the mutex is replacing a device; a flag raised while
    // this turn took the mutex counts as well.
    if (!lock.owns_lock() || state.PauseRequested()) return Outcome::Paused;
    if (!state.camera) return Outcome::NoCamera;
    if (!state.camera->Read(frame) || !IsBgr(frame)) return Outcome::NoFrame;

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

    if (state.outputCsv && state.csvLog) state.csvLog->WriteRow(results);

    // The picture belongs to this thread, so it is handed over after the
    // devices are free again.
    lock.unlock();
    state.handOff.Deposit(picture, AxisPanelValues(results, settings.objectCount, acceptedCount));
    return Outcome::Processed;
}

void TrackingLoop::Shutdown() {
    session.ReleaseDevices();

    const Settings settings = state.CurrentSettings();
    if (hooks.saveSettings) {
        hooks.saveSettings(settings);
    } else {
        SaveSettingsFile(settings);
    }

    if (hooks.destroyWindow && !windowGone) hooks.destroyWindow();
}

}  // namespace orvex
