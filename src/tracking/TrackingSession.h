#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "outputs/OscAddress.h"
#include "settings/PlaySettings.h"
#include "tracking/Camera.h"
#include "tracking/StatusLine.h"
#include "tracking/TrackingState.h"

namespace orvex {

class MidiBackend;
class MidiOutputWatch;
class Mode;
class OscOutput;
class TrackingLoop;
class VideoRecorder;
struct TrackingLoopHooks;

// The one door through which anything the worker uses is replaced or
// released. It owns the shared state and the worker's loop; the window calls
// these commands and then draws, it never locks anything itself.
//
// Each command goes to the worker through the state's command queue and
// runs there between two frames; the caller waits for it, which is how it
// learns the command's result. Files and devices are opened on the calling
// thread before the command and finished there after it, so that a slow
// disk, a FIFO or a stalled device never holds up the worker. The camera is
// read by a reader of its own, so a stalled camera holds up no command.
class TrackingSession {
public:
    // cameras lists and opens the cameras by index; may be null when only
    // cameras handed over whole are used.
    explicit TrackingSession(std::unique_ptr<CameraProvider> cameras = nullptr);
    // Stops and joins a worker that still runs before the state goes, however
    // long its read takes; Dispose does not wait for a stuck one.
    ~TrackingSession();
    TrackingSession(const TrackingSession&) = delete;
    TrackingSession& operator=(const TrackingSession&) = delete;

    // The whole state, for the worker's loop and for tests; the window uses
    // the values and objects below.
    TrackingState& State() { return state; }
    const TrackingState& State() const { return state; }

    // What the window reads and sets between commands. Single values and
    // records are read and written whole from any thread (see TrackingState).
    int Threshold() const { return state.Threshold(); }
    void SetThreshold(int value) { state.SetThreshold(value); }
    bool ShowThresholdImage() const { return state.ShowThresholdImage(); }
    void SetShowThresholdImage(bool on) { state.SetShowThresholdImage(on); }
    bool InvertImage() const { return state.InvertImage(); }
    void SetInvertImage(bool on) { state.SetInvertImage(on); }
    bool FilterImage() const { return state.FilterImage(); }
    void SetFilterImage(bool on) { state.SetFilterImage(on); }
    bool ZIsAllBlack() const { return state.ZIsAllBlack(); }
    void SetZIsAllBlack(bool on) { state.SetZIsAllBlack(on); }
    bool OutputMidi() const { return state.OutputMidi(); }
    void SetOutputMidi(bool on) { state.SetOutputMidi(on); }
    bool OutputCsv() const { return state.OutputCsv(); }
    FilterColour GetFilterColour() const { return state.GetFilterColour(); }
    void SetFilterColour(const FilterColour& colour) { state.SetFilterColour(colour); }
    bool TakeCsvWriteFailure() { return state.TakeCsvWriteFailure(); }
    bool ShowSettings() const { return state.ShowSettings(); }
    void SetShowSettings(bool shown) { state.SetShowSettings(shown); }
    PlaySettings GetPlay() const { return state.GetPlay(); }
    template <typename Change>
    void UpdatePlay(Change&& change) {
        state.UpdatePlay(std::forward<Change>(change));
    }
    std::string GetVideoSavePath() const { return state.GetVideoSavePath(); }
    int ImageWidth() const { return state.ImageWidth(); }
    int ImageHeight() const { return state.ImageHeight(); }
    bool ObjectCoversPicture() const { return state.ObjectCoversPicture(); }
    int CurrentModeIndex() const { return state.CurrentModeIndex(); }
    // The objects the window shows and edits: the MIDI output's lists and
    // its port's counters, the modes (each guards its own entries), the
    // hand-off of pictures. None is replaced while the window lives.
    MidiOutput& Midi() { return *state.MidiSlot(); }
    const std::vector<std::unique_ptr<Mode>>& Modes() const { return state.Modes(); }
    FrameHandOff& HandOff() { return state.HandOff(); }
    // Where Output CSV writes; empty without a log.
    std::string CsvLogPath() const;
    // The status bar's fields now, rates counted since the last call.
    StatusLine ReadStatus(StatusRates& rates, StatusRates::Clock::time_point now) const {
        return ReadStatusLine(state, rates, now);
    }

    // The worker thread. StartWorker is false when no thread could be made;
    // then ShutDownWithoutWorker must end the run. Neither waits for a frame.
    bool StartWorker(TrackingLoopHooks hooks);
    bool WorkerStarted() const;
    // Asks the worker to end the run; it does so between two frames.
    void RequestStop();
    bool StopRequested() const { return state.Commands().StopRequested(); }
    // Runs the end of the run on the calling thread, once.
    void ShutDownWithoutWorker(TrackingLoopHooks hooks);

    // How long EndRun and Dispose wait for the worker to end the run. A
    // worker ends it in a few milliseconds; only a device that hangs in its
    // own release holds it up.
    static constexpr std::chrono::milliseconds workerGrace{1500};

    // File > Exit, on the thread that owns the end of the run: asks the
    // worker to end it and waits up to grace. The worker releases the notes,
    // finishes the video file, writes the settings and asks for the window's
    // destruction. A worker that does not end in time is left behind; the
    // window's destruction is asked for all the same, and the settings are
    // written when the worker had not begun the end. hooks serve only when
    // no worker runs. Safe to call again.
    void EndRun(TrackingLoopHooks hooks, std::chrono::milliseconds grace = workerGrace);
    // Whether the run ended with a camera read in flight that has not
    // returned, or with a worker that did not end in time.
    bool ReadLeftBehind() const { return readLeftBehind; }

    // The end of a session's life: stops its worker and destroys it now.
    // A worker that does not return within workerGrace keeps the session,
    // which is then never destroyed: the process must end without the
    // destructors of its statics (see ThreadsLeftBehind).
    static void Dispose(std::unique_ptr<TrackingSession> session);
    // Threads, over all sessions, left behind and not yet returned (camera
    // reads let go of in flight, a worker stuck in a device).
    static int ThreadsLeftBehind();
    // Waits up to timeout for them to return; true when none is left. A
    // program that gets false ends without the destructors of its statics,
    // which such a thread could still be using.
    static bool WaitForThreadsLeftBehind(std::chrono::milliseconds timeout);

    // How a recording ended: whether one ran, and whether its file could be
    // written whole (fileName is its name without the directory).
    struct RecordingEnd {
        bool stopped = false;
        bool written = true;
        std::string fileName;
    };

    // What a camera change did; a recording it ended is in recording
    // (recording.stopped).
    struct CameraChange {
        bool opened = false;
        RecordingEnd recording;
    };

    // Replaces the provider; before the first camera command.
    void SetCameraProvider(std::unique_ptr<CameraProvider> provider);
    std::vector<std::string> ListCameras();
    // Opens entry index of the provider's last list in place of the current
    // camera. The old camera is released first: a device may not open twice.
    // A read of the old camera in flight is waited for up to a second.
    CameraChange OpenCamera(int index);
    // What opens camera index of the last list again (by its steadiest
    // device path when the provider knows one), or the camera at devicePath
    // when that is given; empty without a provider.
    CameraReopener CameraReopenerFor(int index, const std::string& devicePath = {});
    // Opens the camera at a device path (a /dev/video node or a link to
    // one) in place of the current camera, as OpenCamera does.
    CameraChange OpenCameraPath(const std::string& path);
    // Uses camera (null: no camera) in place of the current one. A recording
    // is sized for the old camera's frames, so it ends here. reopen, when
    // given, opens the same source again after the camera was lost.
    CameraChange UseCamera(std::unique_ptr<Camera> camera, CameraReopener reopen = {});
    bool HasCamera();
    // With no camera: the worker tries reopen every retry pause, as for a
    // lost camera, until it gives one. For a camera chosen at start that is
    // not there yet (an installation booting before its camera is ready).
    void RetryCamera(CameraReopener reopen);
    // The camera stopped giving frames; the worker is opening it again.
    bool CameraLost() const { return state.CameraLost(); }

    // Starts recording to path with the current camera's frame size; false
    // when the file cannot be created (then nothing is recorded).
    bool StartRecording(const std::string& path);
    // Ends the recording and completes the file.
    RecordingEnd StopRecording();

    // Output CSV: every switch-on starts a new, empty file, and no row of a
    // frame begun before the call lands in it. Returns whether a file is open.
    bool SetCsvOutput(bool on);

    // The worker's part of a mode switch: the new mode's counts and ranges
    // take over, the per-region values are forgotten, and so are the values
    // sent (the next frame sends them all). Returns the new mode; its panels
    // are the caller's to draw.
    Mode& SwitchMode(int index);
    Mode& CurrentMode();

    // Loads preset name into the current mode so that no frame plays a step
    // of the old setup after the notes were stopped for the new one; the
    // next frame sends every enabled row once, changes only or not. The
    // file is read before the worker is held up, only applied between frames.
    bool LoadPreset(const std::string& name);
    // Init: the current mode's entries back to their defaults.
    void ResetMode();

    // OSC output: takes the OSC fields of settings (on/off, host, port,
    // format). The host is resolved here, on the calling thread, never on the
    // worker. On an error nothing changes, the old output goes on and the
    // live settings keep their values; otherwise they take the new ones and
    // the failure count starts again at 0.
    OscAddressError ApplyOscSettings(const PlaySettings& settings);
    // Puts output (null: OSC off) in place of the current one between two
    // frames; the old one tells its receiver that its objects are gone.
    void UseOscOutput(std::unique_ptr<OscOutput> output);
    // Datagrams the OSC output could not send, for the status bar.
    std::uint64_t OscSendFailures() const { return state.OscSendFailures(); }

    // Resets and closes the current MIDI output, then opens output index; a
    // failure is reported through the output's failure handler.
    bool OpenMidiOutput(int index);
    // Every note released, then the port closed.
    void CloseMidiOutput();

    // Looks at the MIDI outputs every 2 s through lister, a back end of its
    // own, on a thread of its own (see MidiOutputWatch).
    void WatchMidiOutputs(std::unique_ptr<MidiBackend> lister,
                          std::chrono::milliseconds period = std::chrono::seconds(2));
    // notify runs on the watch's thread when outputs came or went, so that a
    // caller sleeping while idle knows to call FollowMidiOutputs; it must not
    // block. Nothing without a watch.
    void NotifyMidiOutputChanges(std::function<void()> notify);
    // Follows outputs that came or went; called often (the window's timer),
    // cheap unless the watch saw a change. Then the outputs are listed again
    // on the output's own port, and the wanted output that was missing (the
    // saved one not found at start-up, or the open one that went away) is
    // opened once it is listed, unless the user chose another output since.
    // That open is quiet: one that fails is tried again every 2 s while the
    // output stays listed. Returns whether the list or the open output
    // changed, so that the MIDI menu is filled again.
    bool FollowMidiOutputs();
    // MIDI > Refresh: lists the outputs now and opens the chosen output
    // again (the wanted one that was missing, when it is back), so that
    // every controller is sent once more. A failed open is reported as a
    // choice in the menu is. Returns whether an output is open.
    bool RefreshMidiOutputs();

    // Shutdown: every note released and the port closed, the video file
    // completed, the camera released.
    void ReleaseDevices();

private:
    // Sends the last bundle of an output taken out of the state, and closes it.
    static void EndOscOutput(std::unique_ptr<OscOutput> output);
    // With send-changes-only on, the next frame sends every enabled row.
    void ForgetSentValues();
    // Opens MIDI output index between two frames; no report on a failure.
    bool ReopenMidiOutput(int index);
    // Completes the file of a recording taken out of the state.
    static RecordingEnd FinishRecording(std::unique_ptr<VideoRecorder> recorder);
    // The worker's loop over this session's state, ending the run through
    // ReleaseDevices.
    std::unique_ptr<TrackingLoop> MakeLoop(TrackingLoopHooks hooks);
    // The one way in: change runs on the worker between two frames (on
    // this thread when no worker runs), and this thread waits for it.
    void BetweenFrames(const std::function<void()>& change);
    // A camera change: returns what UseCamera does, and the old reader's
    // end, which the caller may wait for.
    CameraChange SwapCamera(std::unique_ptr<Camera> camera, CameraReopener reopen,
                            std::shared_future<void>* oldReaderDone);
    // Releases the current camera, waits a moment for a read of it in
    // flight, then opens a camera with open and uses it.
    CameraChange ReplaceCamera(const std::function<std::unique_ptr<Camera>()>& open,
                               CameraReopener reopen);

    // Shared with the reopeners of the cameras it opened.
    std::shared_ptr<CameraProvider> cameras;
    TrackingState state;
    // Declared after the state: destroyed first, joining the worker.
    std::unique_ptr<TrackingLoop> loop;
    // Declared after the state: its thread ends before the output goes.
    std::unique_ptr<MidiOutputWatch> midiWatch;
    std::uint64_t midiChangesSeen = 0;
    std::chrono::steady_clock::time_point lastReturnAttempt{};
    bool workerStarted = false;
    bool shutDown = false;
    // Set by the worker at the end of the run, read after it returned.
    std::atomic<bool> readLeftBehind{false};
    bool workerLeftBehind = false;
};

}  // namespace orvex
