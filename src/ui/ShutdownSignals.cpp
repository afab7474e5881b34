#include "ui/ShutdownSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <utility>

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "ui/Dialogs.h"

namespace orvex {

namespace {

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only what a signal handler may touch: a lock-free flag and a descriptor.
std::atomic<bool> signalReceived{false};
static_assert(std::atomic<bool>::is_always_lock_free);
int pipeWriteEnd = -1;

extern "C" void OnEndingSignal(int signalNumber) {
    // The first signal asks for the normal end; one more means the user
    // will not wait for it.
    if (signalReceived.exchange(true)) ::_exit(128 + signalNumber);
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    // A full pipe already holds a wake-up; nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(pipeWriteEnd, &byte, 1);
    errno = savedErrno;
}

extern "C" void OnSignalDuringStartUp(int) { ::_exit(0); }

// Runs on the GUI thread when the pipe has something to read.
class SignalPipeHandler : public wxEventLoopSourceHandler {
public:
    SignalPipeHandler(int readEnd, std::function<void()> onSignal)
        : readEnd(readEnd), onSignal(std::move(onSignal)) {}

    void OnReadWaiting() override {
        char bytes[16];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
        if (handled) return;
        handled = true;
        onSignal();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    const int readEnd;
    const std::function<void()> onSignal;
    bool handled = false;
};

}  // namespace

void EndStartUpOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignalDuringStartUp;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : endingSignals) ::sigaction(signalNumber, &action, nullptr);
}

bool EndRunOnSignals(std::function<void()> onSignal) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    // The handler and the watch live as long as the process: a signal may
    // come at any moment up to its very end.
    auto* handler = new SignalPipeHandler(ends[0], std::move(onSignal));
    if (wxEventLoopBase::AddSourceForFD(ends[0], handler, wxEVENT_SOURCE_INPUT) == nullptr) {
        delete handler;
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    pipeWriteEnd = ends[1];

    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    // Any thread may take the signal; its interrupted calls go on.
    action.sa_flags = SA_RESTART;
    bool installed = true;
    // A file past the process's size limit must fail its write (result.csv,
    // a recording), which the program reports, rather than end the run.
    ::signal(SIGXFSZ, SIG_IGN);
    for (const int signalNumber : endingSignals) {
        installed = ::sigaction(signalNumber, &action, nullptr) == 0 && installed;
    }
    return installed;
}

bool EndRunOnSignals(wxWindow* window) {
    return EndRunOnSignals([target = wxWeakRef<wxWindow>(window)] {
        if (!target) return;
        // A box left open (an error, the About box, a chooser) would keep its
        // loop running, and with it the program, after the run has ended.
        CloseDialogsForGood();
        wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
        exit.SetEventObject(target.get());
        target->GetEventHandler()->ProcessEvent(exit);
    });
}

}  // namespace orvex
