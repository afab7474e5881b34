// The hint for a picture that is one object: a dark disc on white, taken
// with the default settings (bright objects on dark), becomes an object the
// size of the picture; a bright disc on black does not.

#include "image/WholePicture.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "image/FrameProcessor.h"

namespace orvex {
namespace {

cv::Mat Disc(int background, int disc) {
    cv::Mat frame(240, 320, CV_8UC3, cv::Scalar::all(background));
    cv::circle(frame, {160, 120}, 40, cv::Scalar::all(disc), cv::FILLED);
    return frame;
}

TEST(WholePicture, ADarkDiscOnWhiteWithTheDefaultsCoversThePictureABrightOneOnBlackDoesNot) {
    struct Case {
        const char* name;
        cv::Mat frame;
        bool zIsAllBlack;
        bool covers;
    };
    const Case cases[] = {
        {"dark disc on white", Disc(255, 0), false, true},
        {"dark disc on white, Z is all black", Disc(255, 0), true, true},
        {"bright disc on black", Disc(0, 255), false, false},
        {"bright disc on black, Z is all black", Disc(0, 255), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSettings settings;  // the defaults: Invert Image on
        settings.zIsAllBlack = c.zIsAllBlack;
        FrameProcessor processor;
        ASSERT_EQ(processor.Process(c.frame, settings).size(), 1u);
        EXPECT_EQ(CoversNearlyWholePicture(processor.Measures().front(), 320, 240), c.covers);
    }
}

}  // namespace
}  // namespace orvex
