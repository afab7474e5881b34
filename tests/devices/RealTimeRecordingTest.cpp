// Recordings in real time: the finished file is given the rate its frames
// came at, so that it plays back at the speed it was performed.

#include <fcntl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <opencv2/videoio.hpp>

#include "base/FileDescriptor.h"
#include "outputs/AviFrameRate.h"
#include "outputs/VideoRecorder.h"
#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const cv::Size sourceSize(64, 48);

struct Pace {
    double fps = 0;
    double frames = 0;
    double Seconds() const { return fps > 0 ? frames / fps : 0; }
};

// What a reader makes of the file: the program's own FFmpeg-based reader, or
// OpenCV's built-in Motion-JPEG reader.
Pace ReadPace(const std::string& path, int api) {
    cv::VideoCapture capture(path, api);
    if (!capture.isOpened()) return {};
    return {capture.get(cv::CAP_PROP_FPS), capture.get(cv::CAP_PROP_FRAME_COUNT)};
}

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A recorder on a clock the test moves by hand.
class RealTimeRecordingTest : public ::testing::Test {
protected:
    std::chrono::steady_clock::time_point now{};
    VideoRecorder recorder{[this] { return now; }};
    test::ScratchDirectory scratch;
    std::string fourCc;

    // Records frames over duration and returns the file's path.
    std::string Record(const std::string& name, bool realTime, int frames,
                       std::chrono::steady_clock::duration duration) {
        const std::string path = scratch.Prefix() + name;
        EXPECT_TRUE(recorder.Start(path, sourceSize, realTime)) << name;
        const cv::Mat frame(sourceSize, CV_8UC3, cv::Scalar(40, 80, 120));
        for (int i = 0; i < frames; ++i) {
            now += duration / frames;
            EXPECT_TRUE(recorder.WriteFrame(frame));
        }
        now += duration - frames * (duration / frames);
        fourCc = recorder.FourCc();
        EXPECT_TRUE(recorder.Stop()) << name;
        return path;
    }
};

TEST_F(RealTimeRecordingTest, TheFilePlaysAtThePaceItWasRecorded) {
    const struct {
        const char* what;
        bool realTime;
        int frames;
        std::chrono::milliseconds duration;
        double fps;
    } cases[] = {
        {"30 frames a second for 3 s", true, 90, 3000ms, 30},
        {"off: the classic rate", false, 90, 3000ms, VideoRecorder::framesPerSecond},
        {"a slow camera", true, 10, 4000ms, 2.5},
        {"a rate that is no whole number", true, 100, 3337ms, 29.97},
        {"one frame held", true, 1, 2000ms, 0.5},
        {"too short to tell", true, 3, 50ms, VideoRecorder::framesPerSecond},
    };
    for (const auto& c : cases) {
        const std::string path =
            Record(std::string(c.what) + ".avi", c.realTime, c.frames, c.duration);
        // Both readers go by the stream header; the default one by FFmpeg.
        for (int api : {cv::CAP_FFMPEG, cv::CAP_OPENCV_MJPEG}) {
            if (api == cv::CAP_OPENCV_MJPEG && fourCc == "CVID") continue;
            const Pace pace = ReadPace(path, api);
            EXPECT_NEAR(pace.fps, c.fps, c.fps * 0.01) << c.what << ", reader " << api;
            EXPECT_EQ(pace.frames, c.frames) << c.what << ", reader " << api;
        }
        if (c.realTime && c.duration >= VideoRecorder::shortestMeasure) {
            EXPECT_NEAR(ReadPace(path, cv::CAP_ANY).Seconds(),
                        std::chrono::duration<double>(c.duration).count(), 0.1)
                << c.what;
        }
    }
}

TEST_F(RealTimeRecordingTest, AFileNoLongerAtItsPathIsLeftAlone) {
    // The recording is moved away and another file takes its name before the
    // end: neither is touched.
    const std::string path = scratch.Prefix() + "video000.avi";
    const std::string moved = scratch.Prefix() + "moved.avi";
    ASSERT_TRUE(recorder.Start(path, sourceSize, true));
    for (int i = 0; i < 30; ++i) {
        now += 100ms;
        recorder.WriteFrame(cv::Mat(sourceSize, CV_8UC3, cv::Scalar::all(70)));
    }
    fs::rename(path, moved);
    {
        VideoRecorder other;
        ASSERT_TRUE(other.Start(path, sourceSize));
        other.WriteFrame(cv::Mat(sourceSize, CV_8UC3, cv::Scalar::all(70)));
    }
    const std::string otherBytes = Contents(path);
    EXPECT_FALSE(recorder.Stop());
    EXPECT_EQ(Contents(path), otherBytes);
    EXPECT_NEAR(ReadPace(moved, cv::CAP_FFMPEG).fps, VideoRecorder::framesPerSecond, 0.01);
}

// The headers differ between the two writers a recording may be made with
// (FFmpeg's and OpenCV's own): each must come out with the new rate.
TEST(RewriteAviFrameRateTest, EachWriterFileTakesTheNewRate) {
    test::ScratchDirectory scratch;
    const struct {
        const char* name;
        int api;
    } writers[] = {{"ffmpeg.avi", cv::CAP_FFMPEG}, {"opencv.avi", cv::CAP_OPENCV_MJPEG}};
    for (const auto& w : writers) {
        const std::string path = scratch.Prefix() + w.name;
        {
            cv::VideoWriter writer(path, w.api, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 6,
                                   sourceSize, true);
            ASSERT_TRUE(writer.isOpened()) << w.name;
            for (int i = 0; i < 24; ++i) {
                writer.write(cv::Mat(sourceSize, CV_8UC3, cv::Scalar::all(i * 10)));
            }
        }
        const std::string before = Contents(path);
        for (double fps : {12.5, 0.25, 6.0}) {
            {
                FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
                ASSERT_TRUE(RewriteAviFrameRate(file.Get(), fps)) << w.name;
            }
            for (int api : {cv::CAP_FFMPEG, cv::CAP_OPENCV_MJPEG}) {
                const Pace pace = ReadPace(path, api);
                EXPECT_NEAR(pace.fps, fps, 0.001) << w.name << " at " << fps << ", reader " << api;
                EXPECT_EQ(pace.frames, 24) << w.name << " at " << fps << ", reader " << api;
            }
        }
        // Only the rate fields changed, and back at the old rate they read as
        // the writer's, apart from the scale the rate is told in.
        const std::string after = Contents(path);
        ASSERT_EQ(after.size(), before.size()) << w.name;
        int differing = 0;
        for (std::size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
        EXPECT_LE(differing, 8) << w.name;
    }
}

TEST(RewriteAviFrameRateTest, AnythingButAnAviIsLeftAsItIs) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "file";
    const std::vector<std::string> contents = {
        "",
        "not a video at all, only some text",
        // A header list past the end of the file.
        std::string("RIFF\x10\0\0\0AVI LIST\0\x01\0\0hdrl", 24),
        // A main header past the end of its list.
        std::string("RIFF\x20\0\0\0AVI LIST\x14\0\0\0hdrlavih\x40\0\0\0", 32) +
            std::string(8, '\0'),
        // No video stream.
        std::string("RIFF\x20\0\0\0AVI LIST\x14\0\0\0hdrlavih\x08\0\0\0", 32) +
            std::string(8, '\0'),
    };
    for (const std::string& content : contents) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
        EXPECT_FALSE(RewriteAviFrameRate(file.Get(), 30)) << content;
        EXPECT_EQ(Contents(path), content);
    }
}

}  // namespace
}  // namespace orvex
