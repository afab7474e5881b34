#include "platform/VideoFileCamera.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <opencv2/videoio.hpp>

#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

// Grey levels of the frames the test files hold, far enough apart that JPEG
// compression cannot blur one into another.
const std::vector<int> frameLevels{30, 110, 190};

// Writes an MJPEG AVI of 64 x 48 frames, each a plain grey of frameLevels.
bool WriteGreyFrames(const std::string& path, double framesPerSecond) {
    cv::VideoWriter writer(path, cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                           framesPerSecond, cv::Size(64, 48));
    if (!writer.isOpened()) return false;
    for (const int level : frameLevels) {
        writer.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar(level, level, level)));
    }
    return true;
}

// The grey level of frameLevels that frame shows, or -1.
int LevelOf(const cv::Mat& frame) {
    const cv::Scalar mean = cv::mean(frame);
    for (const int level : frameLevels) {
        if (std::abs(mean[0] - level) < 15) return level;
    }
    return -1;
}

cv::Mat NextFrame(VideoFileCamera& camera) {
    cv::Mat frame;
    // A frame not yet due gives false; the next call waits on.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (camera.Read(frame)) return frame;
    }
    return cv::Mat();
}

TEST(VideoFileCameraTest, PlaysTheFramesInOrderAtTheFilesSizeAndRateAndLoops) {
    test::ScratchDirectory directory;
    const std::string path = directory.Prefix() + "stage.avi";
    ASSERT_TRUE(WriteGreyFrames(path, 100));

    auto camera = VideoFileCamera::Open(path);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Width(), 64);
    EXPECT_EQ(camera->Height(), 48);
    EXPECT_DOUBLE_EQ(camera->FramesPerSecond(), 100);

    EXPECT_DOUBLE_EQ(camera->NominalFrameRate(), 100);

    // Twice through the file: at its end it starts again, and so do the
    // frames' times, which are their positions in the file.
    for (int n = 0; n < 2 * static_cast<int>(frameLevels.size()); ++n) {
        const cv::Mat frame = NextFrame(*camera);
        ASSERT_FALSE(frame.empty()) << n;
        EXPECT_EQ(frame.type(), CV_8UC3);
        EXPECT_EQ(frame.size(), cv::Size(64, 48));
        EXPECT_EQ(LevelOf(frame), frameLevels[n % frameLevels.size()]) << n;
        EXPECT_DOUBLE_EQ(camera->FrameTime(), static_cast<double>(n % frameLevels.size()) / 100.0)
            << n;
    }
}

TEST(VideoFileCameraTest, AnImplausibleRateFallsBackToThirtyFramesPerSecond) {
    test::ScratchDirectory directory;
    const std::string path = directory.Prefix() + "fast.avi";
    ASSERT_TRUE(WriteGreyFrames(path, 1000));
    auto camera = VideoFileCamera::Open(path);
    ASSERT_NE(camera, nullptr);
    EXPECT_DOUBLE_EQ(camera->FramesPerSecond(), VideoFileCamera::DefaultFramesPerSecond);
}

TEST(VideoFileCameraTest, RefusesWhatIsNoPlayableFileWithoutBlocking) {
    test::ScratchDirectory directory;
    const std::string prefix = directory.Prefix();
    {
        std::ofstream text(prefix + "notes.avi");
        text << "This is a text file, not a video.\n";
    }
    std::ofstream(prefix + "empty.avi").close();
    // Opening a FIFO for reading waits for a writer, which never comes.
    ASSERT_EQ(::mkfifo((prefix + "pipe.avi").c_str(), 0600), 0);
    ASSERT_TRUE(WriteGreyFrames(prefix + "real.avi", 25));
    ASSERT_EQ(::symlink((prefix + "pipe.avi").c_str(), (prefix + "link.avi").c_str()), 0);

    for (const char* name : {"missing.avi", "notes.avi", "empty.avi", "pipe.avi", "link.avi", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(VideoFileCamera::Open(prefix + name), nullptr);
    }
    // A link to a real file plays like the file.
    ASSERT_EQ(::symlink((prefix + "real.avi").c_str(), (prefix + "good.avi").c_str()), 0);
    EXPECT_NE(VideoFileCamera::Open(prefix + "good.avi"), nullptr);
}

}  // namespace
}  // namespace orvex
