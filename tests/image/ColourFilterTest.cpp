#include "image/ColourFilter.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "AllColours.h"
#include "PictureChecks.h"
#include "support/ColourFilterReference.h"

namespace orvex {
namespace {

using test::FirstDifference;
using test::Same;

FilterColour Rgb(double red, double green, double blue) { return {red, green, blue}; }

TEST(ColourFilter, EqualsThePlainLoopForEveryColour) {
    const cv::Mat all = test::AllColours();
    ColourFilter filter;
    cv::Mat filtered;
    cv::Mat expected;
    // White keeps every grey value; the others use one, two or three colour
    // planes and put the near band's edges at both ends of the byte range
    // and in the middle.
    const FilterColour colours[] = {
        Rgb(255, 255, 255), Rgb(255, 0, 0),     Rgb(0, 200, 0),          Rgb(255, 128, 0),
        Rgb(40, 39, 41),    Rgb(216, 215, 214), Rgb(239.5, 20.6, 100.4),
    };
    for (const FilterColour& colour : colours) {
        filter.Apply(all, filtered, colour);
        ApplyColourFilterReference(all, expected, colour);
        EXPECT_TRUE(Same(expected, filtered))
            << "colour " << colour.red << "," << colour.green << "," << colour.blue << ": "
            << FirstDifference(expected, filtered, all);
    }
}

TEST(ColourFilter, EqualsThePlainLoopOnPictureViewsAndInPlace) {
    cv::RNG random(7);
    cv::Mat big(97, 131, CV_8UC3);
    random.fill(big, cv::RNG::UNIFORM, 0, 256);
    const cv::Mat view = big(cv::Rect(3, 5, 37, 23));  // rows not contiguous
    const FilterColour colour = Rgb(200, 60, 120);

    ColourFilter filter;
    cv::Mat expected;
    ApplyColourFilterReference(view, expected, colour);
    cv::Mat filtered;
    filter.Apply(view, filtered, colour);
    EXPECT_TRUE(Same(expected, filtered)) << FirstDifference(expected, filtered, view);

    // A later call with another size and colour replaces the filter's mask.
    cv::Mat other(10, 20, CV_8UC3);
    random.fill(other, cv::RNG::UNIFORM, 0, 256);
    cv::Mat otherExpected;
    ApplyColourFilterReference(other, otherExpected, Rgb(10, 250, 35));
    filter.Apply(other, other, Rgb(10, 250, 35));
    EXPECT_TRUE(Same(otherExpected, other));
}

TEST(ColourFilter, TurnsNearPixelsWhiteAndOthersIntoCappedGrey) {
    struct Case {
        FilterColour colour;
        cv::Vec3b pixel;  // blue, green, red
        int expected;     // all three channels
    };
    const Case cases[] = {
        {Rgb(255, 0, 0), {0, 0, 230}, 255},
        {Rgb(255, 0, 0), {255, 255, 255}, 255},  // the AND leaves (0, 0, 255)
        {Rgb(255, 0, 0), {0, 0, 214}, 63},       // 41 below: 0.299 * 214 = 63.99
        {Rgb(255, 0, 0), {200, 200, 100}, 29},   // AND -> (0, 0, 100)
        {Rgb(255, 255, 255), {1, 1, 1}, 1},      // exactly 1, truncated
        {Rgb(255, 255, 255), {50, 50, 50}, 50},
        {Rgb(255, 255, 255), {100, 100, 100}, 100},
        {Rgb(255, 255, 255), {150, 150, 150}, 100},  // grey is capped at 100
        {Rgb(255, 255, 255), {214, 255, 255}, 100},  // blue one below the near band
        {Rgb(255, 255, 255), {215, 215, 215}, 255},
        {Rgb(0, 0, 0), {200, 100, 17}, 255},       // everything ANDs to black, the colour itself
        {Rgb(100, 100, 100), {60, 100, 140}, 64},  // AND with 0b01100100 -> (36, 100, 4): 64.000
    };
    ColourFilter filter;
    for (const Case& c : cases) {
        const cv::Mat pixel(1, 1, CV_8UC3, cv::Scalar(c.pixel[0], c.pixel[1], c.pixel[2]));
        cv::Mat filtered;
        filter.Apply(pixel, filtered, c.colour);
        cv::Mat expected;
        ApplyColourFilterReference(pixel, expected, c.colour);
        const cv::Vec3b want(c.expected, c.expected, c.expected);
        EXPECT_EQ(filtered.at<cv::Vec3b>(0, 0), want) << c.pixel;
        EXPECT_EQ(expected.at<cv::Vec3b>(0, 0), want) << c.pixel;
    }
}

TEST(ColourFilter, GreyPlaneHoldsTheFilteredPicture) {
    cv::RNG random(5);
    cv::Mat picture(31, 43, CV_8UC3);
    random.fill(picture, cv::RNG::UNIFORM, 0, 256);
    ColourFilter filter;
    // Black marks every pixel near without computing a grey value.
    for (const FilterColour& colour : {Rgb(255, 0, 0), Rgb(0, 0, 0), Rgb(255, 255, 255)}) {
        cv::Mat filtered;
        filter.Apply(picture, filtered, colour);
        cv::Mat firstChannel;
        cv::extractChannel(filtered, firstChannel, 0);
        EXPECT_TRUE(Same(firstChannel, filter.Grey())) << colour.red << "," << colour.green;
    }
}

}  // namespace
}  // namespace orvex
