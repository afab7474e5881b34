#include "headless/HeadlessLog.h"

#include <unistd.h>

#include <cerrno>

namespace orvex {

void LogLine(const std::string& text) {
    const std::string line = "orvex: " + text + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) continue;
        // A closed or broken stderr loses the log, never the run.
        if (count <= 0) return;
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace orvex
