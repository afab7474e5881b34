#include <cstdio>
#include <cstdlib>
#include <memory>

#include <wx/app.h>

#include "midi/RtMidiBackend.h"
#include "platform/OpenCvCameraProvider.h"
#include "settings/Paths.h"
#include "tracking/TrackingSession.h"
#include "ui/MainFrame.h"
#include "ui/ShutdownSignals.h"

namespace orvex {

// The application object: one main window and one worker thread, which runs
// the capture and tracking loop until the window is closed.
class Main : public wxApp {
public:
    bool OnInit() override {
        MainFrameServices services;
        services.cameras = std::make_unique<OpenCvCameraProvider>();
        services.midiBackend = std::make_unique<RtMidiBackend>();
        services.programDirectory = ProgramDirectory();
        mainWindow = new ZirozeZOREVoreraroriFrame("Kestrane: Orvex", std::move(services));
        // SIGINT, SIGTERM and SIGHUP end the run as File > Exit does.
        EndRunOnSignals(mainWindow);
        mainWindow->Show();
        mainWindow->StartTrackingThread();
        return true;
    }

private:
    // Owned by the toolkit as a top-level window; destroyed at the worker's
    // request when the run ends.
    ZirozeZOREVoreraroriFrame* mainWindow = nullptr;
};

}  // namespace orvex

wxIMPLEMENT_APP_NO_MAIN(orvex::Main);

int main(int argc, char** argv) {
    orvex::EndStartUpOnSignals();
    // The picture is drawn straight onto the window, which GTK shows only on
    // X11: on a Wayland desktop the program runs through XWayland instead.
    // A back end the user chose is kept.
    setenv("GDK_BACKEND", "x11", 0);
    wxDISABLE_DEBUG_SUPPORT();
    const int status = wxEntry(argc, argv);
    // A worker stuck in a camera read that never returns was left behind
    // with its session once the run had ended (notes released, files
    // finished, settings written) and the window was gone. The toolkit has
    // cleaned up by now; the destructors of statics, which that worker could
    // still reach if its read returned meanwhile, are skipped.
    if (orvex::TrackingSession::WorkersLeftBehind() > 0) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
