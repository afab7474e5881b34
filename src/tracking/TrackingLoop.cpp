#include "tracking/TrackingLoop.h"

#include <algorithm>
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

Mode* CurrentModeOf(TrackingState& state) {
    const int index = state.currentModeIndex;
    return index >= 0 && index < static_cast<int>(state.modes.size())
               ? state.modes[static_cast<std::size_t>(index)].get()
               : nullptr;
}

}  // namespace

TrackingLoop::TrackingLoop(TrackingState& state, std::function<void()> releaseDevices,
                           TrackingLoopHooks hooks)
    : state(state), releaseDevices(std::move(releaseDevices)), hooks(std::move(hooks)) {}

TrackingLoop::~TrackingLoop() {
    if (!worker.joinable()) return;
    ForgetWindow();
    RequestStop();
    worker.join();
}

bool TrackingLoop::Start() {
    if (worker.joinable()) return true;
    // Open before the thread runs, so that no command slips past it.
    state.commands.Open();
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        state.commands.Close();
        return false;
    }
    return true;
}

void TrackingLoop::RunCommands(std::vector<std::packaged_task<void()>> commands) {
    for (auto& command : commands) command();
}

void TrackingLoop::Run() {
    state.commands.Bind(std::this_thread::get_id());
    for (;;) {
        RunCommands(state.commands.Wait(NextWake()));
        if (state.commands.StopRequested()) break;
        Turn();
    }
    Shutdown();
    // A command that came during the end of the run still gets its answer;
    // any later one runs on its caller's thread.
    RunCommands(state.commands.Close());
    returned.set_value();
}

bool TrackingLoop::MatchReader() {
    if (!state.camera) {
        state.cameraReader.reset();
        return false;
    }
    if (!state.cameraReader || state.cameraReader->Source() != state.camera.get()) {
        state.cameraReader = std::make_unique<CameraReader>(
            state.camera, [&commands = state.commands] { commands.Wake(); });
        lastFrameTime = Clock::now();
        nextReadTime = lastFrameTime;
    }
    return true;
}

void TrackingLoop::Turn() {
    if (!MatchReader()) {
        RetryLostCamera();
        return;
    }
    CameraReader::Frame read;
    if (state.cameraReader->Take(read)) {
        HandleRead(read);
    } else if (state.cameraReader->Asked()) {
        // A read that does not return loses the camera as failing ones do.
        WatchForLoss();
        return;
    }
    if (state.cameraReader && !state.cameraReader->Asked() && Clock::now() >= nextReadTime) {
        state.cameraReader->Request();
    }
}

TrackingLoop::Clock::time_point TrackingLoop::NextWake() const {
    constexpr Clock::time_point never = Clock::time_point::max();
    if (!state.camera) {
        // An open under way wakes the worker itself when it returns.
        if (!state.cameraLost || !state.reopenCamera || state.cameraOpener) return never;
        return nextRetryTime;
    }
    if (!state.cameraReader || state.cameraReader->Source() != state.camera.get()) {
        return Clock::now();
    }
    Clock::time_point wake = state.cameraReader->Asked() ? never : nextReadTime;
    if (state.reopenCamera) wake = std::min(wake, lastFrameTime + lossTimeout);
    return wake;
}

TrackingLoop::Outcome TrackingLoop::RunIteration() {
    RunCommands(state.commands.TakePending());
    if (!MatchReader()) {
        RetryLostCamera();
        return Outcome::NoCamera;
    }
    state.cameraReader->Request();
    CameraReader::Frame read = state.cameraReader->Wait();
    return HandleRead(read) ? Outcome::Processed : Outcome::NoFrame;
}

bool TrackingLoop::HandleRead(CameraReader::Frame& read) {
    const Clock::time_point now = Clock::now();
    if (!read.read || !IsBgr(read.picture)) {
        nextReadTime = now + failedReadPause;
        WatchForLoss();
        return false;
    }
    lastFrameTime = now;
    nextReadTime = now;
    Process(read);
    return true;
}

void TrackingLoop::Process(CameraReader::Frame& read) {
    if (hooks.frameBegun) hooks.frameBegun();
    const cv::Mat& frame = read.picture;

    const FrameSettings settings = state.Snapshot();
    std::vector<TrackedObject> results = processor.Process(frame, settings);
    const cv::Mat& picture = processor.Picture();
    Mode* mode = CurrentModeOf(state);
    // The objects' values before mapping, steadied when the mode asks for it
    // (results then hold the steadied objects).
    const std::vector<ObjectMeasure>& measures =
        steadyValues.Apply(results, processor.Measures(), read.time, state.camera, mode, settings,
                           picture.cols, picture.rows);
    const int acceptedCount = static_cast<int>(measures.size());

    if (state.recording && state.videoRecorder) state.videoRecorder->WriteFrame(picture);

    if (state.midiOutput) {
        state.midiOutput->Port()->SetSendChangesOnly(state.play.Get().sendChangesOnly);
    }
    HandOverToMode(results, settings.regionCount, state.outputMidi, state.lastZ,
                   [mode](int region, int x, int y, int z) {
                       if (mode) mode->Process(region, x, y, z);
                   });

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

    state.handOff.Deposit(picture, AxisPanelValues(results, settings.objectCount, acceptedCount),
                          steadyValues.Sample());
}

void TrackingLoop::WatchForLoss() {
    const Clock::time_point now = Clock::now();
    // A source nobody can open again stays: it may give frames later.
    if (now - lastFrameTime < lossTimeout || !state.reopenCamera) return;
    // A read in flight goes on without the worker and lets go of the camera
    // when it returns.
    state.cameraReader.reset();
    state.camera.reset();
    state.cameraLost = true;
    // As if every object had left the picture: the mode releases what it
    // holds, which would otherwise sound until the camera came back.
    if (Mode* mode = CurrentModeOf(state)) {
        std::vector<TrackedObject> none;
        HandOverToMode(none, mode->RegionCount(), true, state.lastZ,
                       [mode](int region, int x, int y, int z) { mode->Process(region, x, y, z); });
    }
    nextRetryTime = now + retryPause;
    TellCameraLost(true);
}

void TrackingLoop::RetryLostCamera() {
    if (!state.cameraLost || !state.reopenCamera) {
        state.cameraOpener.reset();
        return;
    }
    if (state.cameraOpener) {
        std::unique_ptr<Camera> reopened;
        if (!state.cameraOpener->Take(reopened)) return;  // still opening
        state.cameraOpener.reset();
        if (!reopened) return;  // not back yet: the next try at nextRetryTime
        state.imageWidth = reopened->Width();
        state.imageHeight = reopened->Height();
        state.camera = std::move(reopened);
        state.cameraLost = false;
        TellCameraLost(false);
        return;
    }
    if (Clock::now() < nextRetryTime) return;
    nextRetryTime = Clock::now() + retryPause;
    // Opened off this thread, so that a device slow to open holds up no
    // command and not the end of the run.
    state.cameraOpener = std::make_unique<CameraOpener>(
        state.reopenCamera, [&commands = state.commands] { commands.Wake(); });
}

void TrackingLoop::TellCameraLost(bool lost) {
    if (hooks.cameraLostChanged) hooks.cameraLostChanged(lost);
}

bool TrackingLoop::Shutdown(bool withDevices) {
    if (shutdownClaimed.exchange(true)) return false;
    if (withDevices && releaseDevices) releaseDevices();

    const Settings settings = state.CurrentSettings();
    if (hooks.saveSettings) {
        hooks.saveSettings(settings);
    } else {
        SaveSettingsFile(settings);
    }
    RequestWindowDestruction();
    return true;
}

bool TrackingLoop::WaitForReturn(std::chrono::milliseconds timeout) {
    if (!worker.joinable()) return true;
    return returnedSignal.wait_for(timeout) == std::future_status::ready;
}

void TrackingLoop::ForgetWindow() {
    std::lock_guard lock(windowMutex);
    windowGone = true;
}

void TrackingLoop::RequestWindowDestruction() {
    // Under the lock, so that the request is made once and never races the
    // loop's destruction, which marks the window as going.
    std::lock_guard lock(windowMutex);
    if (windowRequested || windowGone) return;
    windowRequested = true;
    if (hooks.destroyWindow) hooks.destroyWindow();
}

}  // namespace orvex
