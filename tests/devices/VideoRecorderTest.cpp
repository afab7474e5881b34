/*
 * Tests video file naming and VideoRecorder. GenerateVideoFileName picks the lowest free
 * videoNNN.avi name in a directory, counting anything at that path as taken, and gives an empty
 * string when all thousand are used; JoinPath puts one separator between a directory and a name.
 * Start opens an AVI of a fixed size, WriteFrame adds 8-bit colour or grey frames of that size,
 * Stop finishes the file, and Start while recording first ends the previous file. A worker writing
 * frames while the main thread starts and stops must leave every file complete; OpenCvCamera is
 * checked by reading a recorded file.
 */
#include "outputs/VideoRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "platform/OpenCvCamera.h"
#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// Any content will do; the file only has to exist.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// Counts every entry, so a stray or leftover file shows up as a wrong count.
int CountEntries(const fs::path& directory) {
    return static_cast<int>(
        std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

// Left half blue, right half red: a swapped channel order shows at once.
cv::Mat TwoColourFrame(cv::Size size) {
    cv::Mat frame(size, CV_8UC3, cv::Scalar(255, 0, 0));
    // The right part is width - width/2 wide, so on an odd width such as 321 it starts at 160, is
    // 161 wide and reaches the last column.
    frame(cv::Rect(size.width / 2, 0, size.width - size.width / 2, size.height))
        .setTo(cv::Scalar(0, 0, 255));
    return frame;
}

struct VideoFacts {
    bool opened = false;
    int width = 0;
    int height = 0;
    int frames = 0;
    cv::Mat first;
};

// Opens with the default backend and counts frames until read fails.
VideoFacts ReadVideo(const std::string& path) {
    VideoFacts facts;
    cv::VideoCapture capture(path);
    facts.opened = capture.isOpened();
    cv::Mat frame;
    while (capture.read(frame)) {
        // Post-increment: only the first frame sets the size and image.
        if (facts.frames++ == 0) {
            // Cloned so the next read cannot overwrite the kept pixels.
            facts.first = frame.clone();
            facts.width = frame.cols;
            facts.height = frame.rows;
        }
    }
    return facts;
}

TEST(GenerateVideoFileNameTest, TakesTheFirstFreeNumber) {
    struct Case {
        const char* what;
        std::vector<std::string> present;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty directory", {}, "video000.avi"},
        {"two taken", {"video000.avi", "video001.avi"}, "video002.avi"},
        {"a gap is reused", {"video000.avi", "video002.avi"}, "video001.avi"},
        {"other files do not count", {"video0.avi", "video000.AVI", "clip.avi"}, "video000.avi"},
        {"numbers go past two digits",
         [] {
             std::vector<std::string> names;
             for (int n = 0; n < 100; ++n) {
                 // Below 10 an extra zero is added: 7 gives video007.avi, 42 gives video042.avi.
                 names.push_back("video0" + std::string(n < 10 ? "0" : "") + std::to_string(n) +
                                 ".avi");
             }
             return names;
         }(),
         "video100.avi"},
    };
    for (const Case& c : cases) {
        test::ScratchDirectory scratch;
        for (const std::string& name : c.present) {
            Touch(scratch.Prefix() + name);
        }
        EXPECT_EQ(GenerateVideoFileName(scratch.Prefix()), c.expected) << c.what;
    }
}

TEST(GenerateVideoFileNameTest, AnythingAtThePathTakesTheName) {
    test::ScratchDirectory scratch;
    // A directory, a dangling link and an unreadable file each take their name, so the first free
    // one is 003.
    fs::create_directory(scratch.Path() / "video000.avi");
    fs::create_symlink(scratch.Path() / "nowhere", scratch.Path() / "video001.avi");
    Touch(scratch.Prefix() + "video002.avi");
    fs::permissions(scratch.Path() / "video002.avi", fs::perms::none);
    EXPECT_EQ(GenerateVideoFileName(scratch.Prefix()), "video003.avi");
}

TEST(GenerateVideoFileNameTest, DirectoryWithoutSeparatorMeansTheDirectory) {
    test::ScratchDirectory scratch;
    Touch(scratch.Prefix() + "video000.avi");
    // A directory without a trailing separator still gets exactly one.
    EXPECT_EQ(GenerateVideoFileName(scratch.Path().string()), "video001.avi");
    EXPECT_EQ(JoinPath("/a/b", "c.avi"), "/a/b/c.avi");
    EXPECT_EQ(JoinPath("/a/b/", "c.avi"), "/a/b/c.avi");
    // An empty directory leaves the bare name.
    EXPECT_EQ(JoinPath("", "c.avi"), "c.avi");
}

TEST(GenerateVideoFileNameTest, AllNamesTakenGivesNothingAndWritesNothing) {
    test::ScratchDirectory scratch;
    char name[16];
    // 0 to 999 inclusive: all 1000 names.
    for (int n = 0; n <= 999; ++n) {
        std::snprintf(name, sizeof name, "video%03d.avi", n);
        Touch(scratch.Prefix() + name);
    }
    EXPECT_EQ(GenerateVideoFileName(scratch.Prefix()), "");
    // Still exactly the 1000 files: the search creates nothing.
    EXPECT_EQ(CountEntries(scratch.Path()), 1000);
}

TEST(VideoRecorderTest, TwoRecordingsGiveTwoPlayableFiles) {
    test::ScratchDirectory scratch;
    VideoRecorder recorder;
    const cv::Size size(320, 240);
    const std::vector<int> frameCounts = {7, 3};
    for (int frames : frameCounts) {
        // Chosen after the previous file exists, so the names come out 000 then 001.
        const std::string name = GenerateVideoFileName(scratch.Prefix());
        ASSERT_TRUE(recorder.Start(scratch.Prefix() + name, size)) << name;
        EXPECT_TRUE(recorder.IsRecording());
        EXPECT_EQ(recorder.Path(), scratch.Prefix() + name);
        // Either of these two codes may be taken, so both are accepted.
        EXPECT_TRUE(recorder.FourCc() == "CVID" || recorder.FourCc() == "MJPG")
            << recorder.FourCc();
        for (int i = 0; i < frames; ++i) {
            EXPECT_TRUE(recorder.WriteFrame(TwoColourFrame(size)));
        }
        recorder.Stop();
        EXPECT_FALSE(recorder.IsRecording());
        // The count stays readable after Stop and holds the last recording's frames.
        EXPECT_EQ(recorder.FramesWritten(), static_cast<std::uint64_t>(frames));
    }

    for (std::size_t i = 0; i < frameCounts.size(); ++i) {
        const std::string path = scratch.Prefix() + "video00" + std::to_string(i) + ".avi";
        const VideoFacts facts = ReadVideo(path);
        ASSERT_TRUE(facts.opened) << path;
        EXPECT_EQ(facts.width, size.width) << path;
        EXPECT_EQ(facts.height, size.height) << path;
        EXPECT_EQ(facts.frames, frameCounts[i]) << path;
        // Colours survive the lossy codec roughly, and in the right channels.
        const cv::Vec3b left = facts.first.at<cv::Vec3b>(120, 40);
        const cv::Vec3b right = facts.first.at<cv::Vec3b>(120, 280);
        EXPECT_GT(left[0], 200);
        EXPECT_LT(left[2], 60);
        EXPECT_GT(right[2], 200);
        EXPECT_LT(right[0], 60);
        // The file is an AVI whatever codec was taken.
        std::ifstream file(path, std::ios::binary);
        char header[12] = {};
        file.read(header, sizeof header);
        // RIFF opens the file and the form type sits at offset 8.
        EXPECT_EQ(std::string(header, 4), "RIFF");
        EXPECT_EQ(std::string(header + 8, 4), "AVI ");
    }
    // Two recordings, two files, nothing else left behind.
    EXPECT_EQ(CountEntries(scratch.Path()), 2);
}

TEST(VideoRecorderTest, SkipsFramesThatDoNotFitAndTakesGrey) {
    test::ScratchDirectory scratch;
    VideoRecorder recorder;
    const cv::Size size(160, 120);
    // Before Start there is nothing to write into.
    EXPECT_FALSE(recorder.WriteFrame(cv::Mat(size, CV_8UC3)));  // not recording
    ASSERT_TRUE(recorder.Start(scratch.Prefix() + "video000.avi", size));
    // A wrong size, a 16-bit depth and an empty Mat are each refused without ending the recording.
    EXPECT_FALSE(recorder.WriteFrame(cv::Mat(cv::Size(320, 240), CV_8UC3, cv::Scalar::all(0))));
    EXPECT_FALSE(recorder.WriteFrame(cv::Mat(size, CV_16UC3, cv::Scalar::all(0))));
    EXPECT_FALSE(recorder.WriteFrame(cv::Mat()));
    // One-channel grey is accepted, so the file ends up with two frames.
    EXPECT_TRUE(recorder.WriteFrame(cv::Mat(size, CV_8UC1, cv::Scalar(200))));
    EXPECT_TRUE(recorder.WriteFrame(cv::Mat(size, CV_8UC3, cv::Scalar::all(50))));
    recorder.Stop();
    recorder.Stop();  // twice is harmless
    EXPECT_FALSE(recorder.WriteFrame(cv::Mat(size, CV_8UC3)));
    EXPECT_EQ(ReadVideo(scratch.Prefix() + "video000.avi").frames, 2);
}

TEST(VideoRecorderTest, NoWriterMeansNoRecordingAndNoFile) {
    test::ScratchDirectory scratch;
    VideoRecorder recorder;
    EXPECT_FALSE(recorder.Start(scratch.Prefix() + "missing/video000.avi", cv::Size(320, 240)));
    EXPECT_FALSE(recorder.Start(scratch.Prefix() + "video000.avi", cv::Size(0, 0)));
    // A missing directory, a zero size and an empty path each fail Start and leave no file.
    EXPECT_FALSE(recorder.Start("", cv::Size(320, 240)));
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.FourCc(), "");
    EXPECT_FALSE(recorder.WriteFrame(cv::Mat(240, 320, CV_8UC3)));
    EXPECT_EQ(CountEntries(scratch.Path()), 0);
}

TEST(VideoRecorderTest, AProtocolLikeDirectoryStaysALocalPath) {
    test::ScratchDirectory scratch;
    const fs::path before = fs::current_path();
    // The relative path is resolved against the working directory.
    fs::current_path(scratch.Path());
    // FFmpeg would take "file:" as its protocol and write into clips/.
    fs::create_directories("file:clips");
    fs::create_directories("clips");
    VideoRecorder recorder;
    const bool started = recorder.Start("file:clips/video000.avi", cv::Size(64, 48));
    recorder.WriteFrame(cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(90)));
    recorder.Stop();
    // Restored before any ASSERT, which would return early and leave the directory changed.
    fs::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_TRUE(fs::is_regular_file(scratch.Path() / "file:clips" / "video000.avi"));
    EXPECT_FALSE(fs::exists(scratch.Path() / "clips" / "video000.avi"));
}

TEST(VideoRecorderTest, StartingAgainEndsTheFirstFile) {
    test::ScratchDirectory scratch;
    VideoRecorder recorder;
    const cv::Size size(64, 48);
    ASSERT_TRUE(recorder.Start(scratch.Prefix() + "video000.avi", size));
    recorder.WriteFrame(cv::Mat(size, CV_8UC3, cv::Scalar::all(10)));
    // Starting again ends video000.avi with its one frame.
    ASSERT_TRUE(recorder.Start(scratch.Prefix() + "video001.avi", size));
    recorder.WriteFrame(cv::Mat(size, CV_8UC3, cv::Scalar::all(10)));
    recorder.WriteFrame(cv::Mat(size, CV_8UC3, cv::Scalar::all(10)));
    recorder.Stop();
    EXPECT_EQ(ReadVideo(scratch.Prefix() + "video000.avi").frames, 1);
    EXPECT_EQ(ReadVideo(scratch.Prefix() + "video001.avi").frames, 2);
}

TEST(VideoRecorderTest, StopNeverMeetsAFrameBeingWritten) {
    // The worker writes as fast as it can while the GUI side starts and stops;
    // every file must come out complete and playable.
    test::ScratchDirectory scratch;
    VideoRecorder recorder;
    const cv::Size size(64, 48);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const cv::Mat frame(size, CV_8UC3, cv::Scalar(30, 60, 90));
        while (!done) {
            recorder.WriteFrame(frame);
            // Yielding lets the main thread get its turns.
            std::this_thread::yield();
        }
    });
    const int recordings = 5;
    for (int i = 0; i < recordings; ++i) {
        const std::string name = GenerateVideoFileName(scratch.Prefix());
        ASSERT_TRUE(recorder.Start(scratch.Prefix() + name, size));
        // The count restarts with each Start, so this waits for three frames in the current file
        // before stopping.
        while (recorder.FramesWritten() < 3) {
            std::this_thread::yield();
        }
        recorder.Stop();
    }
    done = true;
    worker.join();
    for (int i = 0; i < recordings; ++i) {
        const VideoFacts facts =
            ReadVideo(scratch.Prefix() + "video00" + std::to_string(i) + ".avi");
        EXPECT_TRUE(facts.opened);
        EXPECT_GE(facts.frames, 3);
        EXPECT_EQ(facts.width, size.width);
    }
}

TEST(OpenCvCameraTest, ReadsFramesFromACapture) {
    // A recorded file stands in for a device: the wrapper only reads a capture.
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "video000.avi";
    {
        VideoRecorder recorder;
        ASSERT_TRUE(recorder.Start(path, cv::Size(320, 240)));
        for (int i = 0; i < 4; ++i) {
            recorder.WriteFrame(TwoColourFrame(cv::Size(320, 240)));
        }
    }
    OpenCvCamera camera{cv::VideoCapture(path)};
    EXPECT_EQ(camera.Width(), 320);
    EXPECT_EQ(camera.Height(), 240);
    cv::Mat frame;
    int frames = 0;
    while (camera.Read(frame)) {
        EXPECT_EQ(frame.type(), CV_8UC3);
        EXPECT_EQ(frame.size(), cv::Size(320, 240));
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    // Past the end, Read keeps failing.
    EXPECT_FALSE(camera.Read(frame));
}

}  // namespace
}  // namespace orvex
