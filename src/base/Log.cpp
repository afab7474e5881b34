#include "base/Log.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace orvex {

void LogLine(const std::string& text) {
    const std::string line = "orvex: " + text + "\n";
    // A stderr whose reader has gone (orvex ... 2>&1 | head) would raise
    // SIGPIPE and end the run: held back on this thread while it writes.
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool broken = false;
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) continue;
        // A closed or broken stderr loses the log, never the run.
        if (count <= 0) {
            broken = count < 0 && errno == EPIPE;
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    if (broken && !sigismember(&previous, SIGPIPE)) {
        // The signal this write raised is taken before it could be delivered.
        const timespec noWait{};
        sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace orvex
