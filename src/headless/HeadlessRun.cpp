/*
 * Runs the tracking session without a window. The main thread blocks the ending signals, makes a
 * session as the window does, plans the start from the command line and gives up before opening
 * anything if the plan fails, then applies the mode, source, MIDI and OSC output, logging each
 * outcome. Once the worker thread runs, the main thread only waits for a signal, logging rates
 * every minute and following MIDI outputs that come or go; then it ends the run, disposes of the
 * session and waits briefly for threads left behind. CheckStartChoices reuses the same planning on
 * a session that is never started.
 */
#include "headless/HeadlessRun.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "base/Log.h"
#include "midi/MidiOutput.h"
#include "midi/RtMidiBackend.h"
#include "modes/Mode.h"
#include "platform/OpenCvCameraProvider.h"
#include "startup/CommandLine.h"
#include "startup/SessionStart.h"
#include "startup/StartChoices.h"
#include "tracking/TrackingSession.h"

namespace orvex {

namespace {

using Clock = std::chrono::steady_clock;
// Interval between two lines of frame and message rates.
constexpr std::chrono::seconds reportPeriod{60};
// How long the end waits for threads left behind before the process ends without destroying
// statics.
constexpr std::chrono::milliseconds leftBehindGrace{1000};

// SIGTERM (systemd, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal gone)
// are blocked before any thread exists, so every thread inherits the mask
// and only the main thread takes them, synchronously, in WaitForEndingSignal.
sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ModeLine(TrackingSession& session) {
    const Mode& mode = session.CurrentMode();
    std::string line = "mode " + Quoted(mode.GetId());
    if (!mode.GetPresetName().empty())
        line += ", preset " + Quoted(mode.GetPresetName()) + " loaded";
    return line;
}

// For example "640x480", read from the state after the source is opened.
std::string SizeText(const TrackingState& state) {
    return std::to_string(state.ImageWidth()) + "x" + std::to_string(state.ImageHeight());
}

// A session made as the window's is.
std::unique_ptr<TrackingSession> MakeSession(const ProgramFolders& folders) {
    auto session = std::make_unique<TrackingSession>(std::make_unique<OpenCvCameraProvider>());
    SessionParts parts;
    parts.midiBackend = std::make_unique<RtMidiBackend>();
    // A second backend, made with the watch client name, only lists outputs; the first one sends.
    parts.midiLister = std::make_unique<RtMidiBackend>(RtMidiBackend::WatchClientName);
    parts.folders = folders;
    PrepareSession(*session, std::move(parts));
    return session;
}

// Opens the source the plan names, or the first camera as the window does.
void OpenSource(TrackingSession& session, StartPlan& plan, const StartChoices& choices) {
    const TrackingState& state = session.State();
    // A video in the plan wins over any camera choice; its ownership moves into the session, with
    // reopenVideo used to start it again when it ends.
    if (plan.video) {
        session.UseCamera(std::move(plan.video), plan.reopenVideo);
        LogLine("video file " + Quoted(choices.video) + " opened, " + SizeText(state) +
                ", looping");
        return;
    }
    const std::vector<std::string> cameras = session.ListCameras();
    // A negative index means no camera was chosen, so camera 0 is tried.
    const int index = plan.cameraIndex >= 0 ? plan.cameraIndex : 0;
    // A path names itself; otherwise the index must be within the listed cameras, e.g. index 2
    // with two cameras gives an empty name, and then nothing is opened.
    const std::string name =
        !plan.cameraPath.empty()
            ? plan.cameraPath
            : (index < static_cast<int>(cameras.size())
                   ? "camera " + std::to_string(index) + " " + Quoted(cameras[index])
                   : std::string());
    if (name.empty()) {
        LogLine("no camera found; running without a picture source");
        return;
    }
    // A chosen path is opened by path, otherwise the camera is opened by index.
    const bool opened = plan.cameraPath.empty() ? session.OpenCamera(index).opened
                                                : session.OpenCameraPath(plan.cameraPath).opened;
    if (opened) {
        LogLine(name + " opened, " + SizeText(state));
        return;
    }
    // Busy, or not ready yet: tried again as a lost camera is.
    LogLine(name + " could not be opened: retrying every 2 s");
    // The reopener gets the same index and path, so each retry aims at the same source.
    session.RetryCamera(session.CameraReopenerFor(index, plan.cameraPath));
}

void OpenOutput(TrackingSession& session, const StartPlan& plan) {
    MidiOutput& output = *session.State().MidiSlot();
    // With no outputs listed, no open is tried at all.
    if (output.midiDeviceNames.empty()) {
        LogLine("no MIDI output found; nothing is sent");
        return;
    }
    // A negative planned index falls back to the index the output already holds.
    const int index = plan.midiIndex >= 0 ? plan.midiIndex : output.midiDeviceIndex.load();
    // A failure is logged by the output's failure handler.
    if (session.OpenMidiOutput(index)) {
        LogLine("MIDI output " + Quoted(output.ChosenDeviceName()) + " opened");
    }
}

// Waits for an ending signal, logging the rates every reportPeriod and
// running glance at least twice a second.
int WaitForEndingSignal(const sigset_t& signals, const std::atomic<std::uint64_t>& frames,
                        const MidiPort& port, const std::function<void()>& glance) {
    Clock::time_point last = Clock::now();
    std::uint64_t lastFrames = frames;
    std::uint64_t lastMessages = port.MessagesSent();
    for (;;) {
        // Runs before every wait, and each wait lasts at most 500 ms.
        glance();
        // Time to the next report, capped at 500 ms; e.g. 59.8 s after the last report this is 200
        // ms, giving tv_sec 0 and tv_nsec 200000000.
        const auto left = std::min<Clock::duration>(reportPeriod - (Clock::now() - last),
                                                    std::chrono::milliseconds(500));
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        timespec timeout{};
        // An overdue report makes left negative; both fields clamp to zero, so sigtimedwait only
        // polls.
        timeout.tv_sec = std::max<long>(0, static_cast<long>(seconds.count()));
        timeout.tv_nsec = std::max<long>(
            0, static_cast<long>(
                   std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count()));
        // The signals are blocked in every thread, so this call is their only taker; it returns
        // the signal number, or -1 with EAGAIN when the timeout passes.
        const int signalNumber = ::sigtimedwait(&signals, nullptr, &timeout);
        if (signalNumber > 0) return signalNumber;
        // Any other error ends the run as if SIGTERM had come.
        if (errno != EAGAIN && errno != EINTR) return SIGTERM;  // cannot wait: end cleanly
        const Clock::time_point now = Clock::now();
        // No report due yet: glance and wait again.
        if (now - last < reportPeriod) continue;
        // Rates are divided by the real elapsed time, not the nominal minute: 1806 frames in 60.2
        // s give 30.0 frames per second.
        const double elapsed = std::chrono::duration<double>(now - last).count();
        const std::uint64_t frameCount = frames;
        const std::uint64_t messageCount = port.MessagesSent();
        char line[96];
        std::snprintf(line, sizeof line, "%.1f frames per second, %.1f MIDI messages per second",
                      static_cast<double>(frameCount - lastFrames) / elapsed,
                      static_cast<double>(messageCount - lastMessages) / elapsed);
        LogLine(line);
        last = now;
        lastFrames = frameCount;
        lastMessages = messageCount;
    }
}

}  // namespace

int RunHeadless(const CommandLine& options) {
    const sigset_t signals = EndingSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const ProgramFolders folders = ChooseProgramFolders();
    std::unique_ptr<TrackingSession> session = MakeSession(folders);
    TrackingState& state = session->State();
    // Set before OpenOutput, so a failed open there is logged through this handler alone.
    state.MidiSlot()->SetOpenFailureHandler([&state] {
        LogLine("MIDI output " + Quoted(state.MidiSlot()->ChosenDeviceName()) +
                " could not be opened; nothing is sent");
    });

    // Everything is checked before anything is opened or written.
    StartPlan plan;
    // Status 2 with nothing opened or written yet.
    if (const std::string error = PlanStart(*session, options.start, plan); !error.empty()) {
        LogLine(error);
        return 2;
    }
    LogLine("running without a window; settings in " + folders.settings + ", presets in " +
            folders.data + "presets");
    // A preset that cannot be loaded is logged and the run goes on.
    if (!ApplyPlannedMode(*session, plan)) {
        LogLine("preset " + Quoted(plan.preset) + " could not be loaded");
    }
    LogLine(ModeLine(*session));
    OpenSource(*session, plan, options.start);
    OpenOutput(*session, plan);
    // OSC is opened only when asked for; an error is logged and the run still goes on.
    if (plan.osc.oscOutput) {
        const std::string error = ApplyPlannedOsc(*session, plan);
        LogLine(error.empty() ? "OSC output to " + plan.osc.oscHost + ":" +
                                    std::to_string(plan.osc.oscPort) + " opened"
                              : "OSC output: " + error);
    }

    // Counted by the worker through frameBegun and read by the main thread, hence atomic.
    std::atomic<std::uint64_t> frames{0};
    // The settings-saving hooks come first; frameBegun and cameraLostChanged are then set over
    // them.
    TrackingLoopHooks hooks = SettingsSavingHooks(folders.settings);
    hooks.frameBegun = [&frames] { ++frames; };
    hooks.cameraLostChanged = [](bool lost) {
        LogLine(lost ? "camera lost: retrying every 2 s" : "camera back");
    };
    // Even without a worker, the session is shut down with the same hooks before status 1 is
    // returned.
    if (!session->StartWorker(hooks)) {
        LogLine("no worker thread could be started");
        session->ShutDownWithoutWorker(hooks);
        return 1;
    }

    // Outputs that come or go are followed, as the window does.
    const auto followOutputs = [&session, &state] {
        // Logs only when FollowMidiOutputs reports true; it runs inside the wait, before the
        // session is disposed of.
        if (!session->FollowMidiOutputs()) return;
        const std::string name = state.MidiSlot()->IndexedDeviceName();
        LogLine(name.empty() ? "MIDI outputs changed; the chosen output is not there"
                             : "MIDI outputs changed; output " + Quoted(name) + " in use");
    };
    const int signalNumber =
        WaitForEndingSignal(signals, frames, *state.MidiSlot()->Port(), followOutputs);
    LogLine(std::string(::strsignal(signalNumber)) + ": ending the run");
    // EndRun comes before Dispose; after the move, session is empty and must not be used.
    session->EndRun(hooks);
    TrackingSession::Dispose(std::move(session));
    LogLine("notes released, files finished, settings written to " + folders.settings);
    // A camera read that has not returned (or a worker stuck in a device)
    // could still reach the statics that a normal return destroys: given a
    // moment, and then the process ends without them.
    if (!TrackingSession::WaitForThreadsLeftBehind(leftBehindGrace)) {
        LogLine("a camera read has not returned; ending without it");
        // _Exit neither flushes stdio buffers nor runs static destructors or atexit handlers, so
        // buffers are flushed here first.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}

std::string CheckStartChoices(const CommandLine& options) {
    const StartChoices& choices = options.start;
    // With no choices at all there is nothing to check, and no session is made.
    if (choices.mode.empty() && choices.preset.empty() && choices.camera.empty() &&
        choices.video.empty() && choices.midi.empty() && choices.osc.empty() &&
        choices.tuio.empty()) {
        return {};
    }
    // The session is only planned against, never started, and it is destroyed with the plan on
    // return.
    std::unique_ptr<TrackingSession> session = MakeSession(ChooseProgramFolders());
    StartPlan plan;
    return PlanStart(*session, choices, plan);
}

}  // namespace orvex
