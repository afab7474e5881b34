#include "tracking/TrackingSession.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "midi/MidiOutput.h"
#include "midi/MidiOutputWatch.h"
#include "modes/Mode.h"
#include "outputs/CsvLog.h"
#include "outputs/OscOutput.h"
#include "outputs/VideoRecorder.h"
#include "tracking/TrackingLoop.h"

namespace orvex {

namespace {

constexpr std::chrono::milliseconds busyPoll{10};
// Far longer than one frame of the slowest camera.
constexpr std::chrono::milliseconds cameraReleaseWait{1000};

// Lowers a pause flag however the change ends.
class RaisedFlag {
public:
    explicit RaisedFlag(std::atomic<bool>* flag) : flag(flag) {
        if (flag != nullptr) *flag = true;
    }
    ~RaisedFlag() {
        if (flag != nullptr) *flag = false;
    }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    std::atomic<bool>* flag;
};

}  // namespace

TrackingSession::TrackingSession(std::unique_ptr<CameraProvider> cameras)
    : cameras(std::move(cameras)) {}

TrackingSession::~TrackingSession() { loop.reset(); }

void TrackingSession::BetweenFrames(std::atomic<bool>* pause, const std::atomic<bool>* busy,
                                    const std::function<void()>& change) {
    const RaisedFlag raised(pause);
    if (busy != nullptr) {
        while (*busy) std::this_thread::sleep_for(busyPoll);
    }
    std::lock_guard lock(state.iterationMutex);
    change();
}

std::unique_ptr<TrackingLoop> TrackingSession::MakeLoop(TrackingLoopHooks hooks) {
    return std::make_unique<TrackingLoop>(
        state, [this] { ReleaseDevices(); }, std::move(hooks));
}

bool TrackingSession::StartWorker(TrackingLoopHooks hooks) {
    if (loop) return workerStarted;
    loop = MakeLoop(std::move(hooks));
    workerStarted = loop->Start();
    return workerStarted;
}

bool TrackingSession::WorkerStarted() const { return workerStarted; }

void TrackingSession::RequestStop() { state.stopRequested = true; }

void TrackingSession::ShutDownWithoutWorker(TrackingLoopHooks hooks) {
    if (shutDown || workerStarted) return;
    shutDown = true;
    if (!loop) loop = MakeLoop(std::move(hooks));
    loop->Shutdown();
}

void TrackingSession::EndRun(TrackingLoopHooks hooks, std::chrono::milliseconds grace) {
    RequestStop();
    if (!workerStarted) {
        ShutDownWithoutWorker(std::move(hooks));
        return;
    }
    if (loop->WaitForShutdown(grace)) return;
    // The worker is stuck outside the end of the run (a camera read that does
    // not return): this thread does it in its place.
    if (loop->Shutdown()) {
        workerLeftBehind = true;
        return;
    }
    // The worker began the end of the run and is stuck inside it (a device
    // that hangs on close): the window goes all the same, without whatever
    // the worker has not done yet.
    if (loop->WaitForShutdown(grace)) return;
    workerLeftBehind = true;
    loop->RequestWindowDestruction();
}

void TrackingSession::Dispose(std::unique_ptr<TrackingSession> session) {
    if (!session || !session->workerStarted) return;  // destroyed here
    TrackingLoop* loop = session->loop.get();
    // The window that owned the session is going; a worker still running
    // ends the run without asking for it (as when the window was destroyed
    // some other way than by Exit).
    loop->ForgetWindow();
    session->RequestStop();
    if (!session->workerLeftBehind && loop->WaitForReturn(workerGrace)) return;  // joined here
    loop->KeepUntilReturn(std::shared_ptr<TrackingSession>(std::move(session)));
}

int TrackingSession::WorkersLeftBehind() { return TrackingLoop::WorkersLeftBehind(); }

void TrackingSession::SetCameraProvider(std::unique_ptr<CameraProvider> provider) {
    cameras = std::move(provider);
}

std::vector<std::string> TrackingSession::ListCameras() {
    return cameras ? cameras->ListCameras() : std::vector<std::string>{};
}

CameraReopener TrackingSession::CameraReopenerFor(int index, const std::string& devicePath) {
    if (!cameras) return {};
    // Opened again by its steadiest name when it has one, so that a camera
    // plugged back into another port is found.
    const std::string path = devicePath.empty() ? cameras->DevicePath(index) : devicePath;
    if (path.empty()) {
        return [provider = cameras, index] { return provider->Open(index); };
    }
    return [provider = cameras, path] { return provider->OpenPath(path); };
}

TrackingSession::CameraChange TrackingSession::OpenCamera(int index) {
    if (!cameras) return UseCamera(nullptr);
    return ReplaceCamera([this, index] { return cameras->Open(index); }, CameraReopenerFor(index));
}

TrackingSession::CameraChange TrackingSession::OpenCameraPath(const std::string& path) {
    if (!cameras) return UseCamera(nullptr);
    CameraReopener reopen = CameraReopenerFor(-1, path);
    return ReplaceCamera(reopen, reopen);
}

TrackingSession::CameraChange TrackingSession::ReplaceCamera(
    const std::function<std::unique_ptr<Camera>()>& open, CameraReopener reopen) {
    // A device may not open twice, and a read in flight keeps the old camera
    // open until it returns: that is waited for, but only as long as a read
    // of a camera that still works can take. A camera stuck in its read is
    // not waited for; opening the same device then fails.
    const std::weak_ptr<Camera> previous = state.camera;
    const CameraChange released = UseCamera(nullptr);
    const auto deadline = std::chrono::steady_clock::now() + cameraReleaseWait;
    while (!previous.expired() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(busyPoll);
    }
    std::unique_ptr<Camera> camera = open();
    if (!camera) return released;
    CameraChange change = UseCamera(std::move(camera), std::move(reopen));
    change.recording = released.recording;
    return change;
}

TrackingSession::CameraChange TrackingSession::UseCamera(std::unique_ptr<Camera> camera,
                                                         CameraReopener reopen) {
    // A read in flight keeps the old camera alive: the worker drops its frame
    // and lets go of the camera when the read returns, so this thread never
    // waits for a read, nor destroys a camera inside one.
    std::shared_ptr<Camera> old;
    CameraReopener oldReopen;
    std::unique_ptr<VideoRecorder> recorder;
    CameraChange change;
    BetweenFrames(&state.cameraSwitching, nullptr, [&] {
        recorder = state.TakeRecorder();
        old = std::exchange(state.camera, std::move(camera));
        change.opened = state.camera != nullptr;
        oldReopen = std::exchange(state.reopenCamera, change.opened ? std::move(reopen) : nullptr);
        ++state.sourceGeneration;
        state.cameraLost = false;
        state.imageWidth = change.opened ? state.camera->Width() : 0;
        state.imageHeight = change.opened ? state.camera->Height() : 0;
    });
    change.recording = FinishRecording(std::move(recorder));
    return change;
}

void TrackingSession::RetryCamera(CameraReopener reopen) {
    UseCamera(nullptr);
    BetweenFrames(&state.cameraSwitching, nullptr, [&] {
        state.reopenCamera = std::move(reopen);
        ++state.sourceGeneration;
        state.cameraLost = state.reopenCamera != nullptr;
    });
}

bool TrackingSession::HasCamera() {
    bool has = false;
    BetweenFrames(nullptr, nullptr, [&] { has = state.camera != nullptr; });
    return has;
}

bool TrackingSession::StartRecording(const std::string& path) {
    auto recorder = std::make_unique<VideoRecorder>();
    const bool realTime = state.play.Get().recordInRealTime;
    if (!recorder->Start(path, cv::Size(state.imageWidth.load(), state.imageHeight.load()),
                         realTime)) {
        return false;
    }
    std::unique_ptr<VideoRecorder> previous;
    BetweenFrames(nullptr, nullptr, [&] { previous = state.InstallRecorder(std::move(recorder)); });
    if (previous) previous->Stop();
    return true;
}

TrackingSession::RecordingEnd TrackingSession::StopRecording() {
    // No new frame write starts from here on; the wait lets one in progress
    // end before the recorder is taken out.
    state.recording = false;
    std::unique_ptr<VideoRecorder> recorder;
    BetweenFrames(nullptr, &state.writingFrame, [&] { recorder = state.TakeRecorder(); });
    return FinishRecording(std::move(recorder));
}

TrackingSession::RecordingEnd TrackingSession::FinishRecording(
    std::unique_ptr<VideoRecorder> recorder) {
    if (!recorder) return {};
    RecordingEnd end;
    end.stopped = true;
    end.fileName = std::filesystem::path(recorder->Path()).filename().string();
    end.written = recorder->Stop();
    return end;
}

bool TrackingSession::SetCsvOutput(bool on) {
    if (!state.csvLog) {
        state.outputCsv = on;
        return false;
    }
    // Both logs name the same file: the old one lets go of it before the new
    // one truncates it, or a late row of the old one would land at its old
    // offset in the new file. A frame that ends meanwhile writes no row.
    state.csvLog->Close();
    std::unique_ptr<CsvLog> fresh = state.csvLog->Sibling();
    const bool opened = on && fresh->Open();
    std::unique_ptr<CsvLog> old;
    BetweenFrames(nullptr, nullptr, [&] {
        old = std::exchange(state.csvLog, std::move(fresh));
        state.outputCsv = on;
    });
    old.reset();  // closes the previous file
    return opened;
}

Mode& TrackingSession::CurrentMode() {
    return *state.modes.at(static_cast<std::size_t>(state.currentModeIndex.load()));
}

Mode& TrackingSession::SwitchMode(int index) {
    if (index < 0 || index >= static_cast<int>(state.modes.size())) return CurrentMode();
    BetweenFrames(&state.modeSwitching, &state.modeBusy, [&] {
        CurrentMode().EndLearn();
        state.currentModeIndex = index;
        state.ResetLastValues();
        ForgetSentValues();
    });
    return CurrentMode();
}

bool TrackingSession::LoadPreset(const std::string& name) {
    const PresetText preset = CurrentMode().ReadPreset(name);
    bool loaded = false;
    BetweenFrames(nullptr, nullptr, [&] {
        loaded = CurrentMode().ApplyPreset(name, preset);
        // The new setup goes out whole on the next frame.
        ForgetSentValues();
    });
    return loaded;
}

void TrackingSession::ResetMode() {
    BetweenFrames(nullptr, nullptr, [&] { CurrentMode().Reset(); });
}

void TrackingSession::ForgetSentValues() {
    if (state.midiOutput) state.midiOutput->Port()->ForgetSentValues();
}

bool TrackingSession::ReopenMidiOutput(int index) {
    MidiOutput* output = state.midiOutput.get();
    if (output == nullptr) return false;
    bool opened = false;
    // A reopen never falls between two sends of one frame.
    BetweenFrames(&output->midiReopening, nullptr, [&] { opened = output->ReopenPort(index); });
    return opened;
}

bool TrackingSession::OpenMidiOutput(int index) {
    const bool opened = ReopenMidiOutput(index);
    if (!opened && state.midiOutput) state.midiOutput->ReportOpenFailure();
    return opened;
}

void TrackingSession::WatchMidiOutputs(std::unique_ptr<MidiBackend> lister,
                                       std::chrono::milliseconds period) {
    midiWatch.reset();
    if (lister) midiWatch = std::make_unique<MidiOutputWatch>(std::move(lister), period);
}

void TrackingSession::NotifyMidiOutputChanges(std::function<void()> notify) {
    if (midiWatch) midiWatch->SetNotify(std::move(notify));
}

bool TrackingSession::FollowMidiOutputs() {
    MidiOutput* output = state.midiOutput.get();
    if (output == nullptr || !midiWatch || state.stopRequested) return false;
    const std::uint64_t changes = midiWatch->Changes();
    const bool seen = changes != midiChangesSeen;
    midiChangesSeen = changes;
    // The watch has already listed; asking the output's own port again is
    // only worth it when its list differs, since a frozen service would hold
    // the window for the back end's whole time-out.
    bool changed =
        seen && midiWatch->Outputs() != output->midiDeviceNames && output->RelistMidiOutputs();
    const int returned = output->ReturnedDevice();
    const auto now = std::chrono::steady_clock::now();
    if (returned >= 0 && (seen || now - lastReturnAttempt >= midiWatch->Period())) {
        lastReturnAttempt = now;
        if (ReopenMidiOutput(returned)) {
            output->ForgetMissingSavedName();
            changed = true;
        }
    }
    return changed;
}

bool TrackingSession::RefreshMidiOutputs() {
    MidiOutput* output = state.midiOutput.get();
    if (output == nullptr || state.stopRequested) return false;
    output->RelistMidiOutputs();
    if (const int returned = output->ReturnedDevice(); returned >= 0) {
        if (!OpenMidiOutput(returned)) return false;
        output->ForgetMissingSavedName();
        return true;
    }
    const int index = output->midiDeviceIndex;
    if (index < 0 || output->midiDeviceNames.empty()) return false;
    return OpenMidiOutput(index);
}

void TrackingSession::CloseMidiOutput() {
    MidiOutput* output = state.midiOutput.get();
    if (output == nullptr) return;
    BetweenFrames(&output->midiReopening, nullptr, [output] { output->CloseMidiOutput(); });
}

void TrackingSession::ReleaseDevices() {
    std::unique_ptr<VideoRecorder> recorder;
    // Not destroyed here while the worker is still inside a read of it.
    std::shared_ptr<Camera> camera;
    std::unique_ptr<OscOutput> osc;
    BetweenFrames(nullptr, nullptr, [&] {
        // Every sounding note stops before the port closes.
        if (state.midiOutput) state.midiOutput->CloseMidiOutput();
        recorder = state.TakeRecorder();
        camera = std::move(state.camera);
        osc = std::move(state.oscOutput);
        // A lost camera is not opened again after the end of the run.
        state.reopenCamera = nullptr;
        ++state.sourceGeneration;
    });
    if (recorder) recorder->Stop();
    EndOscOutput(std::move(osc));
}

}  // namespace orvex
