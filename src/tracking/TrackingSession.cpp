#include "tracking/TrackingSession.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <utility>

#include "midi/MidiOutput.h"
#include "midi/MidiOutputWatch.h"
#include "modes/Mode.h"
#include "outputs/CsvLog.h"
#include "outputs/OscOutput.h"
#include "outputs/VideoRecorder.h"
#include "tracking/CameraReader.h"
#include "tracking/LeftBehind.h"
#include "tracking/TrackingLoop.h"

namespace orvex {

namespace {

// Far longer than one frame of the slowest camera.
constexpr std::chrono::milliseconds cameraReleaseWait{1000};

// Sessions kept by a worker that did not return in time.
std::atomic<int> workersLeftBehind{0};

}  // namespace

TrackingSession::TrackingSession(std::unique_ptr<CameraProvider> cameras)
    : cameras(std::move(cameras)) {}

TrackingSession::~TrackingSession() { loop.reset(); }

void TrackingSession::BetweenFrames(const std::function<void()>& change) {
    state.Commands().Call(change);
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

void TrackingSession::RequestStop() { state.Commands().RequestStop(); }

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
    if (workerLeftBehind || loop->WaitForReturn(grace)) return;
    // The worker hangs in a device it releases or drives: nothing of what it
    // owns can be touched from here, but the window goes all the same, with
    // the settings written unless the worker had begun to end the run.
    workerLeftBehind = true;
    readLeftBehind = true;
    loop->Shutdown(false);
    loop->RequestWindowDestruction();
}

void TrackingSession::Dispose(std::unique_ptr<TrackingSession> session) {
    if (!session || !session->workerStarted) return;  // destroyed here
    TrackingLoop* loop = session->loop.get();
    // The window that owned the session is going; a worker still running
    // ends the run without asking for it.
    loop->ForgetWindow();
    session->RequestStop();
    if (!session->workerLeftBehind && loop->WaitForReturn(workerGrace)) return;  // joined here
    // Destroying the session would wait for the worker for good: it is kept,
    // and the process ends without it.
    ++workersLeftBehind;
    static_cast<void>(session.release());
}

int TrackingSession::ThreadsLeftBehind() { return workersLeftBehind + LeftBehind::Count(); }

bool TrackingSession::WaitForThreadsLeftBehind(std::chrono::milliseconds timeout) {
    return LeftBehind::WaitForNone(timeout) && workersLeftBehind == 0;
}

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
    std::shared_future<void> oldReaderDone;
    const CameraChange released = SwapCamera(nullptr, {}, &oldReaderDone);
    if (oldReaderDone.valid()) oldReaderDone.wait_for(cameraReleaseWait);
    std::unique_ptr<Camera> camera = open();
    if (!camera) return released;
    CameraChange change = UseCamera(std::move(camera), std::move(reopen));
    change.recording = released.recording;
    return change;
}

TrackingSession::CameraChange TrackingSession::UseCamera(std::unique_ptr<Camera> camera,
                                                         CameraReopener reopen) {
    return SwapCamera(std::move(camera), std::move(reopen), nullptr);
}

TrackingSession::CameraChange TrackingSession::SwapCamera(std::unique_ptr<Camera> camera,
                                                          CameraReopener reopen,
                                                          std::shared_future<void>* oldReaderDone) {
    // The old camera, its reader and the recording are let go of here, after
    // the command: a read in flight goes on in the old reader, which
    // destroys the camera when the read returns, never inside it.
    std::shared_ptr<Camera> old;
    std::unique_ptr<CameraReader> oldReader;
    std::unique_ptr<CameraOpener> oldOpener;
    CameraReopener oldReopen;
    std::unique_ptr<VideoRecorder> recorder;
    CameraChange change;
    BetweenFrames([&] {
        recorder = state.TakeRecorder();
        old = std::exchange(state.CameraSlot(), std::move(camera));
        oldReader = std::move(state.ReaderSlot());
        oldOpener = std::move(state.OpenerSlot());
        change.opened = state.CameraSlot() != nullptr;
        oldReopen = std::exchange(state.ReopenSlot(), change.opened ? std::move(reopen) : nullptr);
        state.SetCameraLost(false);
        state.SetImageWidth(change.opened ? state.CameraSlot()->Width() : 0);
        state.SetImageHeight(change.opened ? state.CameraSlot()->Height() : 0);
    });
    if (oldReader && oldReaderDone != nullptr) *oldReaderDone = oldReader->Finished();
    oldReader.reset();
    old.reset();
    change.recording = FinishRecording(std::move(recorder));
    return change;
}

void TrackingSession::RetryCamera(CameraReopener reopen) {
    UseCamera(nullptr);
    BetweenFrames([&] {
        state.ReopenSlot() = std::move(reopen);
        state.SetCameraLost(state.ReopenSlot() != nullptr);
    });
}

bool TrackingSession::HasCamera() {
    bool has = false;
    BetweenFrames([&] { has = state.CameraSlot() != nullptr; });
    return has;
}

bool TrackingSession::StartRecording(const std::string& path) {
    auto recorder = std::make_unique<VideoRecorder>();
    const bool realTime = state.GetPlay().recordInRealTime;
    if (!recorder->Start(path, cv::Size(state.ImageWidth(), state.ImageHeight()), realTime)) {
        return false;
    }
    std::unique_ptr<VideoRecorder> previous;
    BetweenFrames([&] { previous = state.InstallRecorder(std::move(recorder)); });
    if (previous) previous->Stop();
    return true;
}

TrackingSession::RecordingEnd TrackingSession::StopRecording() {
    // Taken out between two frames, so the last frame written is whole and
    // the file is finished before this returns.
    std::unique_ptr<VideoRecorder> recorder;
    BetweenFrames([&] { recorder = state.TakeRecorder(); });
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

std::string TrackingSession::CsvLogPath() const {
    return state.CsvLogSlot() ? state.CsvLogSlot()->Path() : std::string();
}

bool TrackingSession::SetCsvOutput(bool on) {
    if (!state.CsvLogSlot()) {
        state.SetOutputCsv(on);
        return false;
    }
    // Both logs name the same file: the old one lets go of it before the new
    // one truncates it, or a late row of the old one would land at its old
    // offset in the new file. A frame that ends meanwhile writes no row.
    state.CsvLogSlot()->Close();
    std::unique_ptr<CsvLog> fresh = state.CsvLogSlot()->Sibling();
    const bool opened = on && fresh->Open();
    std::unique_ptr<CsvLog> old;
    BetweenFrames([&] {
        old = std::exchange(state.CsvLogSlot(), std::move(fresh));
        state.SetOutputCsv(on);
    });
    old.reset();  // closes the previous file
    return opened;
}

Mode& TrackingSession::CurrentMode() {
    return *state.Modes().at(static_cast<std::size_t>(state.CurrentModeIndex()));
}

Mode& TrackingSession::SwitchMode(int index) {
    if (index < 0 || index >= static_cast<int>(state.Modes().size())) return CurrentMode();
    BetweenFrames([&] {
        CurrentMode().EndLearn();
        state.SetCurrentModeIndex(index);
        state.ResetLastValues();
        ForgetSentValues();
    });
    return CurrentMode();
}

bool TrackingSession::LoadPreset(const std::string& name) {
    const PresetText preset = CurrentMode().ReadPreset(name);
    bool loaded = false;
    BetweenFrames([&] {
        loaded = CurrentMode().ApplyPreset(name, preset);
        // The new setup goes out whole on the next frame.
        ForgetSentValues();
    });
    return loaded;
}

void TrackingSession::ResetMode() {
    BetweenFrames([&] { CurrentMode().Reset(); });
}

void TrackingSession::ForgetSentValues() {
    if (state.MidiSlot()) state.MidiSlot()->Port()->ForgetSentValues();
}

bool TrackingSession::ReopenMidiOutput(int index) {
    MidiOutput* output = state.MidiSlot().get();
    if (output == nullptr) return false;
    bool opened = false;
    // A reopen never falls between two sends of one frame.
    BetweenFrames([&] { opened = output->ReopenPort(index); });
    return opened;
}

bool TrackingSession::OpenMidiOutput(int index) {
    const bool opened = ReopenMidiOutput(index);
    if (!opened && state.MidiSlot()) state.MidiSlot()->ReportOpenFailure();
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
    MidiOutput* output = state.MidiSlot().get();
    if (output == nullptr || !midiWatch || StopRequested()) return false;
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
    MidiOutput* output = state.MidiSlot().get();
    if (output == nullptr || StopRequested()) return false;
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
    MidiOutput* output = state.MidiSlot().get();
    if (output == nullptr) return;
    BetweenFrames([output] { output->CloseMidiOutput(); });
}

void TrackingSession::ReleaseDevices() {
    std::unique_ptr<VideoRecorder> recorder;
    std::shared_ptr<Camera> camera;
    std::unique_ptr<CameraReader> reader;
    std::unique_ptr<CameraOpener> opener;
    std::unique_ptr<OscOutput> osc;
    BetweenFrames([&] {
        // Every sounding note stops before the port closes.
        if (state.MidiSlot()) state.MidiSlot()->CloseMidiOutput();
        recorder = state.TakeRecorder();
        camera = std::move(state.CameraSlot());
        reader = std::move(state.ReaderSlot());
        opener = std::move(state.OpenerSlot());
        osc = std::move(state.OscSlot());
        // A lost camera is not opened again after the end of the run.
        state.ReopenSlot() = nullptr;
    });
    if (recorder) recorder->Stop();
    EndOscOutput(std::move(osc));
    // A read that does not return keeps the camera until it does.
    if (reader && reader->InRead()) readLeftBehind = true;
    reader.reset();
    camera.reset();
}

}  // namespace orvex
