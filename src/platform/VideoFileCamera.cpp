#include "platform/VideoFileCamera.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <thread>
#include <utility>

#include "platform/BgrFrame.h"

namespace orvex {

namespace {

// Rates outside this come from broken headers; the default is closer to the truth.
constexpr double SlowestRate = 0.5;
constexpr double FastestRate = 240.0;

// A read of a file on a disk or share that stops answering gives up after
// this (FFmpeg's own bound is 30 s): the loop then treats the file as it
// treats a camera that gives no frame.
constexpr int ReadTimeoutMilliseconds = 5000;

// The decoder opens the file itself, by name. It is handed the name of a
// descriptor that this process already holds on a file it has checked, so a
// FIFO put in the file's place meanwhile cannot block it: opening with
// O_NONBLOCK never waits, and a descriptor on anything but a regular file is
// refused before the decoder sees it.
class CheckedFile {
public:
    explicit CheckedFile(const std::string& path)
        : path(path), descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat status {};
        if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
            ::close(descriptor);
            descriptor = -1;
        }
    }
    ~CheckedFile() {
        if (descriptor >= 0) ::close(descriptor);
    }
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    bool Ok() const { return descriptor >= 0; }
    // Without /proc (some containers) the checked name itself is the best
    // there is.
    std::string PathForDecoder() const {
        const std::string byDescriptor = "/proc/self/fd/" + std::to_string(descriptor);
        return ::access(byDescriptor.c_str(), R_OK) == 0 ? byDescriptor : path;
    }

private:
    std::string path;
    int descriptor = -1;
};

}  // namespace

std::unique_ptr<VideoFileCamera> VideoFileCamera::Open(const std::string& path) {
    CheckedFile file(path);
    if (!file.Ok()) return nullptr;

    cv::VideoCapture capture;
    cv::Mat first;
    double rate = 0;
    try {
        if (!capture.open(file.PathForDecoder(), cv::CAP_FFMPEG,
                          {cv::CAP_PROP_READ_TIMEOUT_MSEC, ReadTimeoutMilliseconds})) {
            return nullptr;
        }
        if (!capture.read(first) || !ToBgr(first)) return nullptr;
        rate = capture.get(cv::CAP_PROP_FPS);
    } catch (const cv::Exception&) {
        return nullptr;
    }
    if (!std::isfinite(rate) || rate < SlowestRate || rate > FastestRate) {
        rate = DefaultFramesPerSecond;
    }
    return std::make_unique<VideoFileCamera>(std::move(capture), std::move(first), rate);
}

VideoFileCamera::VideoFileCamera(cv::VideoCapture capture, cv::Mat firstFrame,
                                 double framesPerSecond)
    : capture(std::move(capture)),
      pending(std::move(firstFrame)),
      framesPerSecond(framesPerSecond),
      width(pending.cols),
      height(pending.rows),
      period(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / framesPerSecond))) {}

bool VideoFileCamera::Read(cv::Mat& frame) {
    const auto now = std::chrono::steady_clock::now();
    if (!started) {
        started = true;
        nextFrameTime = now;
    } else if (nextFrameTime < now - period) {
        // Fallen behind (paused, or a slow frame): go on from now instead of
        // rushing through the missed frames.
        nextFrameTime = now;
    }
    if (nextFrameTime > now) {
        std::this_thread::sleep_until(std::min(nextFrameTime, now + LongestWait));
        if (std::chrono::steady_clock::now() < nextFrameTime) return false;
    }
    nextFrameTime += period;

    if (!pending.empty()) {
        frame = std::move(pending);
        pending = cv::Mat();
        return true;
    }
    return Decode(frame);
}

bool VideoFileCamera::Decode(cv::Mat& frame) {
    if (exhausted) return false;
    try {
        if (capture.read(frame) && ToBgr(frame)) {
            ++framesIntoFile;
            return true;
        }
        // The end of the file: play it again from the start.
        capture.set(cv::CAP_PROP_POS_FRAMES, 0);
        if (capture.read(frame) && ToBgr(frame)) {
            framesIntoFile = 0;
            return true;
        }
    } catch (const cv::Exception&) {
    }
    // Not even the start plays any more (the file was cut short or replaced
    // while playing): the decoder is left alone rather than asked again on
    // every turn of the worker.
    exhausted = true;
    return false;
}

}  // namespace orvex
