#include "base/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace orvex {
namespace {

// stderr pointed at a pipe for as long as the object lives.
class CapturedStderr {
public:
    CapturedStderr() {
        if (::pipe(ends) != 0) return;
        saved = ::dup(STDERR_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
    }
    ~CapturedStderr() {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        ::close(ends[0]);
        ::close(ends[1]);
    }
    // Everything written so far (the pipe holds far more than a test writes).
    std::string Text() {
        std::string text;
        const int flags = ::fcntl(ends[0], F_GETFL);
        ::fcntl(ends[0], F_SETFL, flags | O_NONBLOCK);
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0) text.append(buffer, count);
        return text;
    }

private:
    int ends[2] = {-1, -1};
    int saved = -1;
};

TEST(LogLineTest, WritesOnePrefixedLinePerCall) {
    CapturedStderr captured;
    LogLine("cannot write /nowhere/orvex.cfg: No such file or directory");
    LogLine("");
    EXPECT_EQ(captured.Text(),
              "orvex: cannot write /nowhere/orvex.cfg: No such file or directory\norvex: \n");
}

// Neither a closed stderr nor one whose reader has gone ends the run (a
// broken pipe would raise SIGPIPE).
TEST(LogLineTest, AClosedOrBrokenStderrLosesTheLineAndNothingElse) {
    const int saved = ::dup(STDERR_FILENO);
    ::close(STDERR_FILENO);
    LogLine("nobody reads this");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    ::dup2(ends[1], STDERR_FILENO);
    LogLine("nobody reads this either");
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(ends[1]);
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

}  // namespace
}  // namespace orvex
