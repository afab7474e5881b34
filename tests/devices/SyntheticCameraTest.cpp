/*
 * Tests SyntheticCamera, which draws each frame from a scene of a background and rectangles or
 * discs, black on white by default, produced by a script given the frame number. SceneSequence
 * cycles through given scenes, StillScene repeats one, DrawScene draws a scene on its own, and
 * options set the size, a frame limit and a pace. SyntheticCameraProvider lists one default camera
 * or a set given by SetCameras and opens them by index.
 */
#include "support/SyntheticCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvex {
namespace {

// Mat::at takes the row first, so y comes before x here.
cv::Vec3b PixelAt(const cv::Mat& frame, int x, int y) { return frame.at<cv::Vec3b>(y, x); }

const cv::Vec3b white(255, 255, 255);
const cv::Vec3b black(0, 0, 0);

TEST(SyntheticCameraTest, PlaysTheScriptedScenesInTurn) {
    SyntheticScene first;
    first.objects.push_back({cv::Rect(10, 20, 30, 40)});
    SyntheticScene second;
    second.background = cv::Scalar(20, 20, 20);
    second.objects.push_back(
        {cv::Rect(200, 100, 50, 50), SyntheticObject::Shape::Rectangle, cv::Scalar(255, 255, 255)});
    // Two scenes alternate: frames 0 and 2 show the first, 1 and 3 the second.
    SyntheticCamera camera({320, 240}, SceneSequence({first, second}));
    EXPECT_EQ(camera.Width(), 320);
    EXPECT_EQ(camera.Height(), 240);
    EXPECT_EQ(camera.FramesDelivered(), 0u);

    cv::Mat frame;
    for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(camera.Read(frame));
        ASSERT_EQ(frame.type(), CV_8UC3);
        ASSERT_EQ(frame.size(), cv::Size(320, 240));
        if (n % 2 == 0) {
            // Row 0 is the top: the object sits 20 rows down from it.
            EXPECT_EQ(PixelAt(frame, 10, 20), black);
            EXPECT_EQ(PixelAt(frame, 39, 59), black);
            EXPECT_EQ(PixelAt(frame, 40, 59), white);
            EXPECT_EQ(PixelAt(frame, 10, 19), white);
            // The first scene has nothing at (225, 125), so it shows the white background.
            EXPECT_EQ(PixelAt(frame, 225, 125), white);
        } else {
            EXPECT_EQ(PixelAt(frame, 225, 125), white);
            EXPECT_EQ(PixelAt(frame, 10, 20), cv::Vec3b(20, 20, 20));
        }
        EXPECT_EQ(camera.FramesDelivered(), static_cast<std::uint64_t>(n + 1));
    }
}

TEST(SyntheticCameraTest, ScriptSeesTheFrameNumber) {
    // An object moving right by 10 pixels a frame.
    SyntheticCamera camera({640, 480}, [](std::uint64_t n) {
        SyntheticScene scene;
        // Frame n puts the object at x 10n to 10n+9, so 10n+5 is inside and 10n+15 is just past
        // it; n starts at 0.
        scene.objects.push_back({cv::Rect(static_cast<int>(10 * n), 0, 10, 10)});
        return scene;
    });
    cv::Mat frame;
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(camera.Read(frame));
        EXPECT_EQ(PixelAt(frame, 10 * n + 5, 5), black) << n;
        EXPECT_EQ(PixelAt(frame, 10 * n + 15, 5), white) << n;
    }
}

TEST(SyntheticCameraTest, DiscFillsTheMiddleOfItsArea) {
    SyntheticScene scene;
    scene.objects.push_back({cv::Rect(100, 100, 60, 60), SyntheticObject::Shape::Disc});
    const cv::Mat frame = DrawScene(scene, 320, 240);
    EXPECT_EQ(PixelAt(frame, 130, 130), black);
    // (101, 101) lies about 41 pixels from the centre (130, 130), beyond the radius of 30.
    EXPECT_EQ(PixelAt(frame, 101, 101), white);  // corner of the area, outside the disc
    cv::Mat channels[3];
    cv::split(frame, channels);
    // Background pixels are white, so a zero blue channel marks a disc pixel; about pi times 30
    // squared, roughly 2827, with slack for the rounded edge.
    const int dark = 320 * 240 - cv::countNonZero(channels[0]);
    EXPECT_NEAR(dark, 3.14159 * 30 * 30, 150);
}

TEST(SyntheticCameraTest, StopsAtTheFrameLimitAndPacedStillDelivers) {
    SyntheticCameraOptions options;
    options.frameLimit = 3;
    // A high rate keeps any pacing short while the limit is checked.
    options.framesPerSecond = 1000;
    SyntheticCamera camera(options, StillScene({}));
    cv::Mat frame;
    EXPECT_TRUE(camera.Read(frame));
    EXPECT_TRUE(camera.Read(frame));
    EXPECT_TRUE(camera.Read(frame));
    // After the limit, Read fails and the count stays at 3.
    EXPECT_FALSE(camera.Read(frame));
    EXPECT_EQ(camera.FramesDelivered(), 3u);
}

TEST(SyntheticCameraProviderTest, ListsAndOpensItsCameras) {
    SyntheticCameraProvider provider;
    EXPECT_EQ(provider.ListCameras(), std::vector<std::string>{"Synthetic Camera"});
    std::unique_ptr<Camera> camera = provider.Open(0);
    ASSERT_NE(camera, nullptr);
    cv::Mat frame;
    ASSERT_TRUE(camera->Read(frame));
    EXPECT_EQ(frame.size(), cv::Size(camera->Width(), camera->Height()));
    EXPECT_EQ(frame.size(), cv::Size(320, 240));
    // A blue mean below 255 means the frame is not all white.
    EXPECT_LT(cv::mean(frame)[0], 255);  // the default scene shows an object
    EXPECT_EQ(provider.Open(1), nullptr);
    EXPECT_EQ(provider.Open(-1), nullptr);

    // Gives a factory that builds a camera of the given size showing an empty still scene.
    const auto make = [](int width, int height) {
        return [width, height]() -> std::unique_ptr<Camera> {
            return std::make_unique<SyntheticCamera>(SyntheticCameraOptions{width, height},
                                                     StillScene({}));
        };
    };
    provider.SetCameras({{"Small", make(320, 240)}, {"Large", make(640, 480)}});
    EXPECT_EQ(provider.ListCameras(), (std::vector<std::string>{"Small", "Large"}));
    // Indexes follow list order, so 1 is Large.
    EXPECT_EQ(provider.Open(1)->Width(), 640);
    // An empty list removes the default camera too.
    provider.SetCameras({});
    EXPECT_TRUE(provider.ListCameras().empty());
    EXPECT_EQ(provider.Open(0), nullptr);
}

}  // namespace
}  // namespace orvex
