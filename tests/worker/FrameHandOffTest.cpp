#include "tracking/FrameHandOff.h"

#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

namespace orvex {
namespace {

// A BGR picture of one colour, so that each deposit can be told apart.
cv::Mat Picture(int blue, int green, int red, int width = 8, int height = 6) {
    return cv::Mat(height, width, CV_8UC3, cv::Scalar(blue, green, red));
}

struct CountingHandOff {
    FrameHandOff handOff;
    int notifications = 0;
    CountingHandOff() {
        handOff.SetNotify([this] { ++notifications; });
    }
};

TEST(FrameHandOffTest, TakeGivesRgbRowsWithoutGapsAndTheAxisValues) {
    CountingHandOff mailbox;
    // A region of interest has rows with gaps between them, like a picture
    // cut out of a larger one.
    cv::Mat large = Picture(10, 20, 30, 20, 10);
    const cv::Mat region = large(cv::Rect(2, 1, 8, 6));
    ASSERT_FALSE(region.isContinuous());

    mailbox.handOff.Deposit(region, AxisValues{64, 30, 12});

    DisplayFrame frame;
    ASSERT_TRUE(mailbox.handOff.Take(frame));
    EXPECT_EQ(frame.picture.type(), CV_8UC3);
    EXPECT_TRUE(frame.picture.isContinuous());
    EXPECT_EQ(frame.picture.size(), cv::Size(8, 6));
    EXPECT_EQ(frame.picture.at<cv::Vec3b>(5, 7), cv::Vec3b(30, 20, 10));
    EXPECT_EQ(frame.axisValues, (AxisValues{64, 30, 12}));
    EXPECT_FALSE(mailbox.handOff.Take(frame));
}

TEST(FrameHandOffTest, AGreyPictureIsShownAsGreyRgb) {
    FrameHandOff handOff;
    handOff.Deposit(cv::Mat(4, 4, CV_8UC1, cv::Scalar(200)), AxisValues{});
    DisplayFrame frame;
    ASSERT_TRUE(handOff.Take(frame));
    EXPECT_EQ(frame.picture.type(), CV_8UC3);
    EXPECT_EQ(frame.picture.at<cv::Vec3b>(3, 3), cv::Vec3b(200, 200, 200));
}

TEST(FrameHandOffTest, OnlyTheNewestWaitsAndOneWakeUpPerEmptySlot) {
    CountingHandOff mailbox;
    mailbox.handOff.Deposit(Picture(1, 0, 0), AxisValues{1, 0, -1});
    mailbox.handOff.Deposit(Picture(2, 0, 0), AxisValues{2, 0, -1});
    mailbox.handOff.Deposit(Picture(3, 0, 0), AxisValues{3, 0, -1});
    EXPECT_EQ(mailbox.notifications, 1);
    EXPECT_TRUE(mailbox.handOff.Pending());

    DisplayFrame frame;
    ASSERT_TRUE(mailbox.handOff.Take(frame));
    EXPECT_EQ(frame.axisValues.x, 3);
    EXPECT_EQ(frame.picture.at<cv::Vec3b>(0, 0), cv::Vec3b(0, 0, 3));
    EXPECT_FALSE(mailbox.handOff.Pending());

    // Emptied by the take, so the next deposit wakes the GUI thread again.
    mailbox.handOff.Deposit(Picture(4, 0, 0), AxisValues{4, 0, -1});
    EXPECT_EQ(mailbox.notifications, 2);
}

TEST(FrameHandOffTest, PictureBuffersAreReusedWhileTheSizeStays) {
    FrameHandOff handOff;
    std::set<const uchar*> buffers;
    DisplayFrame frame;
    for (int i = 0; i < 20; ++i) {
        handOff.Deposit(Picture(i, 0, 0), AxisValues{});
        if (i % 3 != 0) continue;  // the GUI thread misses some frames
        ASSERT_TRUE(handOff.Take(frame));
        EXPECT_EQ(frame.picture.at<cv::Vec3b>(0, 0)[2], i);
        buffers.insert(frame.picture.data);
    }
    // Worker, slot and GUI buffers circulate; nothing is allocated per frame.
    EXPECT_LE(buffers.size(), 3u);
}

// The display size scales larger pictures down, whole and in proportion as
// the window asks; smaller ones and a size of 0 x 0 leave them as they are.
TEST(FrameHandOffTest, PicturesLargerThanTheDisplaySizeAreScaledDown) {
    struct Case {
        cv::Size display;
        cv::Size source;
        cv::Size shown;
    };
    const Case cases[] = {
        {{0, 0}, {3840, 2160}, {3840, 2160}},
        {{840, 472}, {3840, 2160}, {840, 472}},
        {{840, 472}, {640, 480}, {640, 472}},
        {{1280, 720}, {640, 480}, {640, 480}},
    };
    for (const Case& c : cases) {
        FrameHandOff handOff;
        handOff.SetDisplaySize(c.display.width, c.display.height);
        handOff.Deposit(Picture(10, 20, 30, c.source.width, c.source.height), AxisValues{});
        DisplayFrame frame;
        ASSERT_TRUE(handOff.Take(frame));
        EXPECT_EQ(frame.picture.size(), c.shown) << c.display << " " << c.source;
        EXPECT_TRUE(frame.picture.isContinuous());
        EXPECT_EQ(frame.picture.at<cv::Vec3b>(c.shown.height / 2, c.shown.width / 2),
                  cv::Vec3b(30, 20, 10));
    }
}

TEST(FrameHandOffTest, WorkerAndGuiThreadMeetOnlyInTheSlot) {
    FrameHandOff handOff;
    constexpr int frames = 300;
    std::thread worker([&] {
        for (int i = 1; i <= frames; ++i)
            handOff.Deposit(Picture(i % 256, 0, 0), AxisValues{i, 0, -1});
    });
    DisplayFrame frame;
    int lastSeen = 0;
    while (lastSeen < frames) {
        if (!handOff.Take(frame)) {
            std::this_thread::yield();
            continue;
        }
        // Frames only ever get newer, and picture and values stay together.
        ASSERT_GT(frame.axisValues.x, lastSeen);
        lastSeen = frame.axisValues.x;
        ASSERT_EQ(frame.picture.at<cv::Vec3b>(5, 7)[2], lastSeen % 256);
    }
    worker.join();
}

}  // namespace
}  // namespace orvex
