#include "outputs/VideoRecorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "base/Log.h"
#include "base/RegularFile.h"
#include "outputs/AviFrameRate.h"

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

std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Whether the finished file is still the one at filePath and holds all that
// the writer put in it. The AVI writers fill in the RIFF size at the end from
// what they believe they wrote; a write that failed on the way (a full disk,
// a file size limit, a device gone) leaves the file shorter than that.
bool FileComplete(int descriptor, const std::string& filePath) {
    struct stat held {};
    struct stat named {};
    if (::fstat(descriptor, &held) != 0 || held.st_nlink == 0) return false;
    if (::stat(filePath.c_str(), &named) != 0 || named.st_dev != held.st_dev ||
        named.st_ino != held.st_ino) {
        return false;
    }
    unsigned char header[12];
    if (::pread(descriptor, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header, "RIFF", 4) != 0) {
        return false;
    }
    const std::uint64_t riffSize = LittleEndian32(header + 4);
    return static_cast<std::uint64_t>(held.st_size) >= riffSize + 8;
}

// Whether the first frame of the AVI reached the file whole: the first chunk
// of its "movi" list, header and data, lies inside the file. A frame cut
// short by a full disk would still show as a grey smear in a player.
bool HasWholeFrame(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return false;
    std::string head(64 * 1024, '\0');
    const ssize_t count = ::pread(descriptor, head.data(), head.size(), 0);
    if (count <= 0) return false;
    head.resize(static_cast<std::size_t>(count));
    const std::size_t movi = head.find("movi");
    if (movi == std::string::npos || movi + 12 > head.size()) return false;
    const auto* chunk = reinterpret_cast<const unsigned char*>(head.data() + movi + 4);
    const std::uint64_t chunkEnd =
        movi + 4 + 8 + static_cast<std::uint64_t>(LittleEndian32(chunk + 4));
    return static_cast<std::uint64_t>(status.st_size) >= chunkEnd;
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

VideoRecorder::VideoRecorder(Clock clock) : clock(std::move(clock)) {}

VideoRecorder::~VideoRecorder() { Stop(); }

bool VideoRecorder::Start(const std::string& newPath, cv::Size newFrameSize, bool newRealTime) {
    std::lock_guard lock(mutex);
    Finish();
    path.clear();
    fourCc.clear();
    framesWritten = 0;
    realTime = false;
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
    // The writers open the path by name and would wait for good on a FIFO:
    // the file is made (or found to be a regular file) here first, without
    // blocking, and held to watch it.
    {
        FileDescriptor created(OpenRegularFileForWriting(filePath, false));
        file = FileDescriptor(created ? OpenRegularFileForReading(filePath) : -1);
    }
    if (!file) {
        if (!existedBefore) std::filesystem::remove(filePath, error);
        LogLine("no recording: cannot write " + filePath);
        return false;
    }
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
            this->filePath = filePath;
            fourCc = choice.fourCc;
            frameSize = newFrameSize;
            realTime = newRealTime;
            started = clock();
            return true;
        }
        cinepakFailed = cinepakFailed || cinepak;
    }
    // Leave nothing behind from a failed attempt.
    file.Reset();
    if (!existedBefore) {
        std::filesystem::remove(filePath, error);
    }
    LogLine("no recording: no video writer could be made for " + filePath);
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

bool VideoRecorder::Stop() {
    std::lock_guard lock(mutex);
    const bool complete = Finish();
    path.clear();
    fourCc.clear();
    return complete;
}

bool VideoRecorder::Finish() {
    if (!file) return true;
    // The recording ends here; closing the file is no part of it.
    const auto ended = clock();
    writer.release();
    const bool complete = FileComplete(file.Get(), filePath);
    if (complete && realTime) {
        ApplyMeasuredRate(ended);
    }
    if (!complete) {
        LogLine("recording " + filePath + " could not be written whole");
        // Only the file this recording made is removed, never one that took
        // its name meanwhile.
        struct stat held {};
        struct stat named {};
        const bool stillOurs = ::fstat(file.Get(), &held) == 0 && held.st_nlink > 0 &&
                               ::stat(filePath.c_str(), &named) == 0 &&
                               named.st_dev == held.st_dev && named.st_ino == held.st_ino;
        if (stillOurs && (framesWritten == 0 || !HasWholeFrame(file.Get()))) {
            ::unlink(filePath.c_str());
        }
    }
    file.Reset();
    filePath.clear();
    return complete;
}

void VideoRecorder::ApplyMeasuredRate(std::chrono::steady_clock::time_point ended) {
    const std::chrono::duration<double> duration = ended - started;
    if (framesWritten == 0 || duration < shortestMeasure) return;
    // The descriptor held is only for reading. The path is opened again to
    // write, and only when it still names the very file recorded: whatever
    // took the name meanwhile is never touched.
    FileDescriptor writable(OpenRegularFileForUpdate(filePath));
    struct stat held {};
    struct stat opened {};
    const bool same = writable && ::fstat(file.Get(), &held) == 0 &&
                      ::fstat(writable.Get(), &opened) == 0 && opened.st_dev == held.st_dev &&
                      opened.st_ino == held.st_ino;
    // A file that cannot be patched keeps the rate it was written with and
    // plays, only not at the pace it was performed.
    if (!same || !RewriteAviFrameRate(writable.Get(),
                                      static_cast<double>(framesWritten) / duration.count())) {
        LogLine("recording " + filePath + " keeps its nominal frame rate: the measured one " +
                "could not be written");
    }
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
