#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <wx/app.h>

#include "base/Log.h"
#include "headless/HeadlessRun.h"
#include "midi/RtMidiBackend.h"
#include "platform/OpenCvCameraProvider.h"
#include "startup/CommandLine.h"
#include "startup/ProgramFolders.h"
#include "tracking/TrackingSession.h"
#include "ui/MainFrame.h"
#include "ui/ShutdownSignals.h"

namespace orvex {

namespace {

// The command line's choices for the window, read before the toolkit starts,
// and the exit status when they cannot be used.
StartChoices windowStart;
int startStatus = 0;

}  // namespace

// The application object: one main window and one worker thread, which runs
// the capture and tracking loop until the window is closed.
class Main : public wxApp {
public:
    bool OnInit() override {
        const ProgramFolders folders = ChooseProgramFolders();
        MainFrameServices services;
        services.cameras = std::make_unique<OpenCvCameraProvider>();
        services.midiBackend = std::make_unique<RtMidiBackend>();
        services.midiLister = std::make_unique<RtMidiBackend>(RtMidiBackend::WatchClientName);
        services.programDirectory = folders.settings;
        services.dataDirectory = folders.data;
        services.recordingDirectory = folders.recordings;
        services.start = windowStart;
        mainWindow = new MainFrame("Kestrane: Orvex", std::move(services));
        if (!mainWindow->StartError().empty()) {
            LogLine(mainWindow->StartError());
            startStatus = 2;
            mainWindow->Destroy();
            return false;
        }
        // SIGINT, SIGTERM and SIGHUP end the run as File > Exit does.
        EndRunOnSignals(mainWindow);
        mainWindow->Show();
        mainWindow->StartTrackingThread();
        return true;
    }

private:
    // Owned by the toolkit as a top-level window; destroyed at the worker's
    // request when the run ends.
    MainFrame* mainWindow = nullptr;
};

}  // namespace orvex

wxIMPLEMENT_APP_NO_MAIN(orvex::Main);

int main(int argc, char** argv) {
    // Before anything opens: a signal during start-up ends it at once.
    orvex::EndStartUpOnSignals();
    const orvex::CommandLine options = orvex::ParseCommandLine(argc, argv);
    if (const std::optional<int> status = orvex::AnswerWithoutRunning(options)) return *status;
    if (options.headless) return orvex::RunHeadless(options);
    // Checked before the toolkit starts, so that a bad choice is told the
    // same way with or without a display.
    if (const std::string error = orvex::CheckStartChoices(options); !error.empty()) {
        orvex::LogLine(error);
        return 2;
    }
    orvex::windowStart = options.start;

    wxDISABLE_DEBUG_SUPPORT();
    // The options were read above; the toolkit sees none of them.
    int toolkitArgc = 1;
    const int status = wxEntry(toolkitArgc, argv);
    if (orvex::startStatus != 0) return orvex::startStatus;
    // A camera read that never returns (or a worker stuck in a device) was
    // left behind once the run had ended (notes released, files finished,
    // settings written) and the window was gone. It is given a moment; then
    // the destructors of statics, which it could still reach, are skipped.
    if (!orvex::TrackingSession::WaitForThreadsLeftBehind(std::chrono::seconds(1))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
