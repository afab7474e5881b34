// Video and CSV files that cannot be written: something other than a plain
// file at the path, the file removed while recording, writes that fail (a
// file size limit stands in for a full disk: both make write() fail part way).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "outputs/CsvLog.h"
#include "outputs/VideoRecorder.h"
#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

const cv::Size frameSize(320, 240);

// Noise compresses badly, so every frame takes many kilobytes.
cv::Mat NoiseFrame(int seed) {
    cv::Mat frame(frameSize, CV_8UC3);
    cv::theRNG().state = static_cast<std::uint64_t>(seed) + 1;
    cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(255));
    return frame;
}

int ReadableFrames(const std::string& path) {
    cv::VideoCapture capture(path, cv::CAP_FFMPEG);
    int frames = 0;
    cv::Mat frame;
    while (capture.isOpened() && capture.read(frame)) ++frames;
    return frames;
}

// Files this process writes may grow to `bytes` while it lives; writes past
// it fail with EFBIG instead of the signal that would end the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

TEST(RecordingFailureTest, CompleteRecordingStopsWell) {
    test::ScratchDirectory scratch;
    VideoRecorder recorder;
    EXPECT_TRUE(recorder.Stop());  // idle
    ASSERT_TRUE(recorder.Start(scratch.Prefix() + "video000.avi", frameSize));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(recorder.WriteFrame(NoiseFrame(i)));
    EXPECT_TRUE(recorder.Stop());
    EXPECT_EQ(ReadableFrames(scratch.Prefix() + "video000.avi"), 3);
}

TEST(RecordingFailureTest, WhatIsNoPlainFileIsNeverRecordedInto) {
    test::ScratchDirectory scratch;
    const std::string fifo = scratch.Prefix() + "video000.avi";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(scratch.Path() / "video001.avi");
    VideoRecorder recorder;
    EXPECT_FALSE(recorder.Start(fifo, frameSize));
    EXPECT_FALSE(recorder.Start(scratch.Prefix() + "video001.avi", frameSize));
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(RecordingFailureTest, FileRemovedWhileRecordingIsReported) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "video000.avi";
    VideoRecorder recorder;
    ASSERT_TRUE(recorder.Start(path, frameSize));
    ASSERT_TRUE(recorder.WriteFrame(NoiseFrame(0)));
    fs::remove(path);
    ASSERT_TRUE(recorder.WriteFrame(NoiseFrame(1)));
    EXPECT_FALSE(recorder.Stop());
    EXPECT_FALSE(fs::exists(path));
}

// The disk fills part way: the frames that made it stay playable.
TEST(RecordingFailureTest, FailedWritesAreReportedAndTheWrittenFramesStayPlayable) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "video000.avi";
    VideoRecorder recorder;
    {
        FileSizeLimit limit(400 * 1024);
        ASSERT_TRUE(recorder.Start(path, frameSize));
        for (int i = 0; i < 40; ++i) recorder.WriteFrame(NoiseFrame(i));
        EXPECT_FALSE(recorder.Stop());
    }
    ASSERT_TRUE(fs::exists(path));
    const int frames = ReadableFrames(path);
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 40);
}

// The disk is full from the start: no frame reaches the file, which goes.
TEST(RecordingFailureTest, RecordingWithoutASingleFrameOnDiskLeavesNoFile) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "video000.avi";
    VideoRecorder recorder;
    {
        FileSizeLimit limit(8 * 1024);
        if (!recorder.Start(path, frameSize)) {
            EXPECT_FALSE(fs::exists(path));  // not even the header fitted
            return;
        }
        for (int i = 0; i < 5; ++i) recorder.WriteFrame(NoiseFrame(i));
        EXPECT_FALSE(recorder.Stop());
    }
    EXPECT_FALSE(fs::exists(path));
}

// A FIFO named result.csv, with or without a reader: ticking Output CSV
// opens nothing and writes no row, at once.
TEST(CsvLogFailureTest, FifoOrDirectoryTakesNoRows) {
    test::ScratchDirectory scratch;
    const std::string fifo = scratch.Prefix() + "result.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    CsvLog log(scratch.Prefix());
    EXPECT_FALSE(log.Open());
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(log.Open());
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(log.WriteRow(std::vector<TrackedObject>{{1, 1, 2, 3}}));
    char byte;
    EXPECT_LT(::read(reader, &byte, 1), 1);
    ::close(reader);

    fs::remove(fifo);
    fs::create_directory(fifo);
    EXPECT_FALSE(log.Open());
}

TEST(CsvLogFailureTest, AFailedWriteEndsTheRows) {
    test::ScratchDirectory scratch;
    CsvLog log(scratch.Prefix(), [] { return 1u; });
    const std::vector<TrackedObject> row = {{1, 10, 20, 30}};  // "1,10,20,30\n": 11 bytes
    ASSERT_TRUE(log.Open());
    {
        FileSizeLimit limit(16);
        EXPECT_TRUE(log.WriteRow(row));
        EXPECT_FALSE(log.WriteRow(row));  // 5 bytes fit, then the write fails
        EXPECT_FALSE(log.WriteRow(row));
    }
    EXPECT_FALSE(log.WriteRow(row));
    EXPECT_TRUE(log.Open());  // a new file starts afresh
    EXPECT_TRUE(log.WriteRow(row));
}

}  // namespace
}  // namespace orvex
