#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "tracking/Camera.h"

namespace orvex {

// A video file played as if it were a camera: frames come at the file's own
// frame rate, and the file starts again from its first frame at its end, so
// a performer can rehearse with a recording of the stage.
class VideoFileCamera : public Camera {
public:
    // The rate used when the file names none (or an absurd one).
    static constexpr double DefaultFramesPerSecond = 30.0;

    // Opens path through the FFmpeg back end and decodes its first frame.
    // nullptr for anything that is not a regular file (a FIFO would block the
    // decoder forever), a file that does not open, or one with no decodable
    // frame.
    static std::unique_ptr<VideoFileCamera> Open(const std::string& path);

    VideoFileCamera(cv::VideoCapture capture, cv::Mat firstFrame, double framesPerSecond);

    // Sleeps until the next frame is due, but never long: a command waiting
    // for the worker would wait as long. A frame not yet due after that
    // sleep gives false, and the next call waits on.
    bool Read(cv::Mat& frame) override;
    int Width() const override { return width; }
    int Height() const override { return height; }

    double FramesPerSecond() const { return framesPerSecond; }
    // The frame's position in the file, so that a rehearsal from a recording
    // is timed as the performance was; back to 0 when the file starts again.
    double FrameTime() const override { return framesIntoFile / framesPerSecond; }
    double NominalFrameRate() const override { return framesPerSecond; }

    // The longest one Read sleeps.
    static constexpr std::chrono::milliseconds LongestWait{40};

private:
    bool Decode(cv::Mat& frame);

    cv::VideoCapture capture;
    // Decoded at open; delivered by the first Read.
    cv::Mat pending;
    const double framesPerSecond;
    const int width;
    const int height;
    std::chrono::steady_clock::duration period;
    std::chrono::steady_clock::time_point nextFrameTime{};
    bool started = false;
    bool exhausted = false;
    // The number of the frame the last Read gave, 0 for the file's first.
    double framesIntoFile = 0;
};

}  // namespace orvex
