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
    const int index = state.CurrentModeIndex();
    return index >= 0 && index < static_cast<int>(state.Modes().size())
               ? state.Modes()[static_cast<std::size_t>(index)].get()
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
    state.Commands().Open();
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        state.Commands().Close();
        return false;
    }
    return true;
}

void TrackingLoop::RunCommands(std::vector<std::packaged_task<void()>> commands) {
    for (auto& command : commands) command();
}

void TrackingLoop::Run() {
    state.Commands().Bind(std::this_thread::get_id());
    for (;;) {
        RunCommands(state.Commands().Wait(NextWake()));
        if (state.Commands().StopRequested()) break;
        Turn();
    }
    Shutdown();
    // A command that came during the end of the run still gets its answer;
    // any later one runs on its caller's thread.
    RunCommands(state.Commands().Close());
    returned.set_value();
}

bool TrackingLoop::MatchReader() {
    if (!state.CameraSlot()) {
        state.ReaderSlot().reset();
        return false;
    }
    if (!state.ReaderSlot() || state.ReaderSlot()->Source() != state.CameraSlot().get()) {
        state.ReaderSlot() = std::make_unique<CameraReader>(
            state.CameraSlot(), [&commands = state.Commands()] { commands.Wake(); });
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
    if (state.ReaderSlot()->Take(read)) {
        HandleRead(read);
    } else if (state.ReaderSlot()->Asked()) {
        // A read that does not return loses the camera as failing ones do.
        WatchForLoss();
        return;
    }
    if (state.ReaderSlot() && !state.ReaderSlot()->Asked() && Clock::now() >= nextReadTime) {
        state.ReaderSlot()->Request();
    }
}

TrackingLoop::Clock::time_point TrackingLoop::NextWake() const {
    constexpr Clock::time_point never = Clock::time_point::max();
    if (!state.CameraSlot()) {
        // An open under way wakes the worker itself when it returns.
        if (!state.CameraLost() || !state.ReopenSlot() || state.OpenerSlot()) return never;
        return nextRetryTime;
    }
    if (!state.ReaderSlot() || state.ReaderSlot()->Source() != state.CameraSlot().get()) {
        return Clock::now();
    }
    Clock::time_point wake = state.ReaderSlot()->Asked() ? never : nextReadTime;
    if (state.ReopenSlot()) wake = std::min(wake, lastFrameTime + lossTimeout);
    return wake;
}

TrackingLoop::Outcome TrackingLoop::RunIteration() {
    RunCommands(state.Commands().TakePending());
    if (!MatchReader()) {
        RetryLostCamera();
        return Outcome::NoCamera;
    }
    state.ReaderSlot()->Request();
    CameraReader::Frame read = state.ReaderSlot()->Wait();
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
    // The objects' values before mapping, smoothed when the mode asks for it
    // (results then hold the smoothed objects).
    const std::vector<ObjectMeasure>& measures =
        smoothedValues.Apply(results, processor.Measures(), read.time, state.CameraSlot(), mode,
                             settings, picture.cols, picture.rows);
    const int acceptedCount = static_cast<int>(measures.size());

    if (state.Recording() && state.RecorderSlot()) state.RecorderSlot()->WriteFrame(picture);

    if (state.MidiSlot()) {
        state.MidiSlot()->Port()->SetSendChangesOnly(state.GetPlay().sendChangesOnly);
    }
    HandOverToMode(results, settings.regionCount, state.OutputMidi(), state.LastValues(),
                   [mode](int region, int x, int y, int z) {
                       if (mode) mode->Process(region, x, y, z);
                   });

    // The values before MIDI's rounding (smoothed, when the mode asks for it)
    // go to every output of full precision; OSC velocities follow the time
    // of the read, which never goes back as a looping video file's does.
    if (state.OscSlot()) {
        static const std::string noMode;
        state.AddOscSendFailures(static_cast<std::uint64_t>(state.OscSlot()->SendFrame(
            {OscTime(lastFrameTime), results, measures, picture.cols, picture.rows, settings.ranges,
             mode ? mode->GetName() : noMode})));
    }

    if (state.OutputCsv() && state.CsvLogSlot()) {
        state.CsvLogSlot()->WriteRow(results);
        if (state.CsvLogSlot()->TakeWriteFailure()) state.ReportCsvWriteFailure();
    }

    state.SetObjectsSeen(acceptedCount);
    state.SetObjectCoversPicture(
        acceptedCount == 1 && CoversNearlyWholePicture(measures.front(), frame.cols, frame.rows));
    state.CountFrame();

    state.HandOff().Deposit(picture, AxisPanelValues(results, settings.objectCount, acceptedCount),
                            smoothedValues.Sample());
}

void TrackingLoop::WatchForLoss() {
    const Clock::time_point now = Clock::now();
    // A source nobody can open again stays: it may give frames later.
    if (now - lastFrameTime < lossTimeout || !state.ReopenSlot()) return;
    // A read in flight goes on without the worker and lets go of the camera
    // when it returns.
    state.ReaderSlot().reset();
    state.CameraSlot().reset();
    state.SetCameraLost(true);
    // As if every object had left the picture: the mode releases what it
    // holds, which would otherwise sound until the camera came back.
    if (Mode* mode = CurrentModeOf(state)) {
        std::vector<TrackedObject> none;
        HandOverToMode(none, mode->RegionCount(), true, state.LastValues(),
                       [mode](int region, int x, int y, int z) { mode->Process(region, x, y, z); });
    }
    nextRetryTime = now + retryPause;
    TellCameraLost(true);
}

void TrackingLoop::RetryLostCamera() {
    if (!state.CameraLost() || !state.ReopenSlot()) {
        state.OpenerSlot().reset();
        return;
    }
    if (state.OpenerSlot()) {
        std::unique_ptr<Camera> reopened;
        if (!state.OpenerSlot()->Take(reopened)) return;  // still opening
        state.OpenerSlot().reset();
        if (!reopened) return;  // not back yet: the next try at nextRetryTime
        state.SetImageWidth(reopened->Width());
        state.SetImageHeight(reopened->Height());
        state.CameraSlot() = std::move(reopened);
        state.SetCameraLost(false);
        TellCameraLost(false);
        return;
    }
    if (Clock::now() < nextRetryTime) return;
    nextRetryTime = Clock::now() + retryPause;
    // Opened off this thread, so that a device slow to open holds up no
    // command and not the end of the run.
    state.OpenerSlot() = std::make_unique<CameraOpener>(
        state.ReopenSlot(), [&commands = state.Commands()] { commands.Wake(); });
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
