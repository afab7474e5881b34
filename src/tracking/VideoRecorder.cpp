#include "tracking/VideoRecorder.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <opencv2/imgproc.hpp>

namespace orvex {

namespace {

bool PathTaken(const std::string& path) {
    // Anything at the path counts, also a dangling link or a directory, so a
    // recording never writes through or over something that is there. A path
    // that cannot be looked at counts as taken too.
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

struct WriterChoice {
    int api;
    const char* fourCc;
};

// Debian's FFmpeg has a Cinepak encoder, but it refuses the pixel format that
// OpenCV hands it, so Motion-JPEG is the usual outcome. OpenCV's own MJPEG
// writer covers a build without FFmpeg. The back ends are named so that the
// path is always taken as a file name, never as a pipeline.
const WriterChoice writerChoices[] = {
    {cv::CAP_FFMPEG, "CVID"},
    {cv::CAP_FFMPEG, "MJPG"},
    {cv::CAP_OPENCV_MJPEG, "MJPG"},
};

// Set once Cinepak failed where Motion-JPEG worked, so that later recordings
// skip the attempt and its complaints on the console.
std::atomic<bool> cinepakUnavailable{false};

bool OpenWriter(cv::VideoWriter& writer, const std::string& path, const WriterChoice& choice,
                cv::Size frameSize) {
    const int fourCc = cv::VideoWriter::fourcc(choice.fourCc[0], choice.fourCc[1], choice.fourCc[2],
                                               choice.fourCc[3]);
    try {
        return writer.open(path, choice.api, fourCc, VideoRecorder::framesPerSecond, frameSize,
                           true);
    } catch (const cv::Exception&) {
        return false;
    }
}

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty() || directory.back() == '/') {
        return directory + name;
    }
    return directory + '/' + name;
}

std::string GenerateVideoFileName(const std::string& directory) {
    for (int number = 0; number <= 999; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "video%03d.avi", number);
        if (!PathTaken(JoinPath(directory, name))) {
            return name;
        }
    }
    return {};
}

VideoRecorder::~VideoRecorder() { Stop(); }

bool VideoRecorder::Start(const std::string& newPath, cv::Size newFrameSize) {
    std::lock_guard lock(mutex);
    writer.release();
    path.clear();
    fourCc.clear();
    framesWritten = 0;
    if (newPath.empty() || newFrameSize.width <= 0 || newFrameSize.height <= 0) {
        return false;
    }
    // An absolute path keeps FFmpeg from reading a "name:" prefix as a protocol.
    std::error_code error;
    const std::string filePath = std::filesystem::absolute(newPath, error).string();
    if (error) {
        return false;
    }
    const bool existedBefore = PathTaken(filePath);
    bool cinepakFailed = false;
    for (const WriterChoice& choice : writerChoices) {
        const bool cinepak = std::string(choice.fourCc) == "CVID";
        if (cinepak && cinepakUnavailable) {
            continue;
        }
        if (OpenWriter(writer, filePath, choice, newFrameSize)) {
            if (cinepakFailed) {
                cinepakUnavailable = true;
            }
            path = newPath;
            fourCc = choice.fourCc;
            frameSize = newFrameSize;
            return true;
        }
        cinepakFailed = cinepakFailed || cinepak;
    }
    // Leave nothing behind from a failed attempt.
    if (!existedBefore) {
        std::filesystem::remove(filePath, error);
    }
    return false;
}

bool VideoRecorder::WriteFrame(const cv::Mat& frame) {
    std::lock_guard lock(mutex);
    if (!writer.isOpened() || frame.size() != frameSize || frame.depth() != CV_8U) {
        return false;
    }
    try {
        if (frame.channels() == 3) {
            writer.write(frame);
        } else if (frame.channels() == 1) {
            cv::Mat colour;
            cv::cvtColor(frame, colour, cv::COLOR_GRAY2BGR);
            writer.write(colour);
        } else {
            return false;
        }
    } catch (const cv::Exception&) {
        return false;
    }
    ++framesWritten;
    return true;
}

void VideoRecorder::Stop() {
    std::lock_guard lock(mutex);
    writer.release();
    path.clear();
    fourCc.clear();
}

bool VideoRecorder::IsRecording() const {
    std::lock_guard lock(mutex);
    return writer.isOpened();
}

std::string VideoRecorder::Path() const {
    std::lock_guard lock(mutex);
    return path;
}

std::string VideoRecorder::FourCc() const {
    std::lock_guard lock(mutex);
    return fourCc;
}

std::uint64_t VideoRecorder::FramesWritten() const {
    std::lock_guard lock(mutex);
    return framesWritten;
}

}  // namespace orvex
