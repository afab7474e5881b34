#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "base/FileDescriptor.h"

namespace orvex {

// directory + name, with a separator put between them when directory is
// not empty and lacks one.
std::string JoinPath(const std::string& directory, const std::string& name);

// The first of video000.avi .. video999.avi that is not taken in directory
// (anything already at the path takes the name), or "" when all are taken.
// Returns the name alone.
std::string GenerateVideoFileName(const std::string& directory);

// Records frames to an AVI file. The GUI thread starts and stops it while the
// worker writes frames: a stop waits for a write in progress, and a frame is
// never written to a released file. That makes the object safe on its own;
// the object itself is taken from the worker only by a command it runs.
class VideoRecorder {
public:
    // The rate a file is written with, and keeps unless it is in real time.
    static constexpr double framesPerSecond = 6;
    // A real-time recording shorter than this keeps the rate above: so short
    // a measure says nothing of the pace.
    static constexpr std::chrono::milliseconds shortestMeasure{100};

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // clock tells the time a real-time recording is measured by; tests give
    // their own.
    explicit VideoRecorder(Clock clock = &std::chrono::steady_clock::now);
    ~VideoRecorder();
    VideoRecorder(const VideoRecorder&) = delete;
    VideoRecorder& operator=(const VideoRecorder&) = delete;

    // Creates the file at path for colour frames of frameSize, ending any
    // recording first. Cinepak is asked for first; where it cannot be made,
    // Motion-JPEG in the same AVI container. False when no writer could be
    // created; then nothing is recorded. Only a regular file (or nothing) at
    // path is written; anything else fails at once, without blocking.
    // In realTime the file is given, when it is complete, the rate the frames
    // came at: the frames written over the time from Start to the end, so
    // that it plays back at the speed it was performed.
    bool Start(const std::string& path, cv::Size frameSize, bool realTime = false);

    // Appends frame (8-bit BGR or grey, of the started size) while recording.
    // Returns whether it was written; other frames are skipped.
    bool WriteFrame(const cv::Mat& frame);

    // Releases the writer, which completes the file. Harmless when idle.
    // False when the recording could not be written whole (a full disk, the
    // file removed or replaced, a failing device): the frames that reached
    // the file stay playable, and a file without a single readable frame is
    // removed. True when idle or complete.
    bool Stop();

    bool IsRecording() const;
    std::string Path() const;
    // "CVID" or "MJPG" while recording, "" when idle.
    std::string FourCc() const;
    std::uint64_t FramesWritten() const;

private:
    // Completes and checks the file; caller holds mutex.
    bool Finish();
    // Gives the complete file of a real-time recording the rate its frames
    // came at; caller holds mutex.
    void ApplyMeasuredRate(std::chrono::steady_clock::time_point end);

    const Clock clock;
    mutable std::mutex mutex;
    cv::VideoWriter writer;
    // Held open on the file being written, to tell afterwards whether the
    // path still names it and how much of it reached the disk.
    FileDescriptor file;
    std::string filePath;  // absolute
    std::string path;
    std::string fourCc;
    cv::Size frameSize;
    std::uint64_t framesWritten = 0;
    bool realTime = false;
    std::chrono::steady_clock::time_point started;
};

}  // namespace orvex
