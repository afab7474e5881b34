/*
 * Tests the measurement helpers that turn a box, a point and a picture size into a centre, a
 * region number, axis values and a z value, and the two drawing helpers for the region grid and
 * the active region's outline. Each test walks a table of cases whose expected numbers are worked
 * out by hand. The drawing tests also rebuild the expected picture with the library's one-pixel
 * rectangles and lines in the border and grid colours and require no pixel to differ.
 */
#include "PictureChecks.h"
#include "image/Measurement.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace orvex {
namespace {

using test::At;
using test::black;
using test::green;
using test::white;

// Each expected centre is the box's corner plus half its size rounded down: width 5 from column 10
// gives 12, width 4 from column 10 also gives 12, the later of the middle columns 11 and 12, and
// width 31 from column 7 gives 22.
TEST(CentreOf, TakesTheMiddleOrTheLaterOfTheTwoMiddleColumnsAndRows) {
    struct Case {
        cv::Rect box;
        cv::Point centre;
    };
    const Case cases[] = {
        {{10, 20, 5, 5}, {12, 22}}, {{10, 20, 4, 4}, {12, 22}}, {{0, 0, 1, 1}, {0, 0}},
        {{0, 0, 2, 3}, {1, 1}},     {{7, 9, 31, 30}, {22, 24}},
    };
    for (const Case& c : cases) EXPECT_EQ(CentreOf(c.box), c.centre) << c.box;
}

// Counts 0, 1 and 5 all put the far corner in region 1. Two strips split at half the width taken
// as a real number, which is why width 321 keeps column 160 in strip 1; three strips use the
// truncated third.
TEST(RegionOf, NumbersStripsAndQuadrants) {
    struct Case {
        int regionCount, width, height, x, y, region;
    };
    const Case cases[] = {
        {1, 320, 240, 319, 239, 1},
        {0, 320, 240, 319, 239, 1},
        {5, 320, 240, 319, 239, 1},
        {2, 320, 240, 159, 0, 1},
        {2, 320, 240, 160, 0, 2},
        {2, 321, 240, 160, 0, 1},  // 160 < 160.5
        {2, 321, 240, 161, 0, 2},
        // t = trunc(320 / 3) = 106; the third strip starts at 2t = 212.
        {3, 320, 240, 105, 0, 1},
        {3, 320, 240, 106, 0, 2},
        {3, 320, 240, 211, 0, 2},
        {3, 320, 240, 212, 0, 3},
        {3, 3, 1, 0, 0, 1},
        {3, 3, 1, 1, 0, 2},
        {3, 3, 1, 2, 0, 3},
        // Quadrants clockwise from the top left.
        {4, 320, 240, 159, 119, 1},
        {4, 320, 240, 160, 119, 2},
        {4, 320, 240, 160, 120, 3},
        {4, 320, 240, 159, 120, 4},
        {4, 320, 241, 0, 120, 1},  // 120 < 120.5
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionOf(c.regionCount, c.width, c.height, c.x, c.y), c.region)
            << "count " << c.regionCount << " size " << c.width << "x" << c.height << " at " << c.x
            << "," << c.y;
    }
}

// The expected values follow min + c * (max - min + 1) / size, truncated: column 319 of 320 onto
// 0..127 gives 127.6, so 127, and the extra one is what lets the last column reach the maximum. A
// zero size gives the minimum.
TEST(MapToRange, SpreadsThePictureOverTheRangePlusOne) {
    struct Case {
        int c, size, min, max, value;
    };
    const Case cases[] = {
        {0, 320, 0, 127, 0},     {319, 320, 0, 127, 127}, {160, 320, 0, 127, 64},
        {239, 240, 0, 127, 127}, {0, 320, 10, 20, 10},    {319, 320, 10, 20, 20},
        {160, 320, 100, 20, 60},  // reversed range: 100 + 160 * -79 / 320 = 60.5
        {5, 0, 7, 127, 7},        // no picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapToRange(c.c, c.size, c.min, c.max), c.value)
            << c.c << " of " << c.size << " onto " << c.min << ".." << c.max;
    }
}

// The area is in hundreds of pixels and is truncated into z, so 0.51 gives 0. The black share maps
// as min + share * (max - min) / 100: 50 % onto 10..20 gives 15, and onto the reversed 20..10 also
// 15.
TEST(ZAndClamping, FollowTheirRangesWithTheMinimumTestFirst) {
    EXPECT_EQ(ZFromArea(200.0), 200);  // a 20 000 pixel polygon
    EXPECT_EQ(ClampToRange(ZFromArea(200.0), 0, 127), 127);
    EXPECT_EQ(ZFromArea(0.51), 0);

    EXPECT_EQ(ZFromBlackShare(100, 0, 127), 127);  // no + 1: 100 % is exactly the maximum
    EXPECT_EQ(ZFromBlackShare(0, 0, 127), 0);
    EXPECT_EQ(ZFromBlackShare(50, 10, 20), 15);
    EXPECT_EQ(ZFromBlackShare(33, 0, 127), 41);  // 41.91 truncated
    EXPECT_EQ(ZFromBlackShare(50, 20, 10), 15);  // reversed range

    // Clamping tests the minimum first, so with the minimum above the maximum every value at or
    // above the minimum comes back as the maximum.
    struct Case {
        int value, min, max, clamped;
    };
    const Case cases[] = {
        {5, 0, 127, 5},     {-1, 0, 127, 0}, {128, 0, 127, 127},
        {50, 100, 20, 100},  // min > max: below the minimum gives the minimum...
        {100, 100, 20, 20},  // ...anything else is above the maximum
        {15, 100, 20, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampToRange(c.value, c.min, c.max), c.clamped)
            << c.value << " in " << c.min << ".." << c.max;
    }
}

// Inside a margin of 2 the 14 x 24 mask keeps 10 x 20 = 200 pixels, so blackening five of the ten
// inner columns gives 50.
TEST(BlackShare, CountsZeroBytesInsideTheMargin) {
    // The two-pixel frame the loop paints is left out, whatever its colour.
    cv::Mat mask(24, 14, CV_8UC1, cv::Scalar(255));
    mask(cv::Rect(2, 2, 10, 20)).setTo(0);
    EXPECT_EQ(BlackShare(mask, 2), 100);
    mask.setTo(0);
    mask(cv::Rect(2, 2, 10, 20)).setTo(255);
    EXPECT_EQ(BlackShare(mask, 2), 0);
    mask(cv::Rect(2, 2, 5, 20)).setTo(0);
    EXPECT_EQ(BlackShare(mask, 2), 50);
    mask(cv::Rect(2, 2, 10, 20)).setTo(7);  // only zero counts as black
    EXPECT_EQ(BlackShare(mask, 2), 0);

    // With margin 2 this 7-wide, 5-high mask keeps only row 2, columns 2 to 4: three pixels, two
    // of them set to 9.
    cv::Mat three(5, 7, CV_8UC1, cv::Scalar(0));
    three.at<uchar>(2, 2) = 9;
    three.at<uchar>(2, 3) = 9;
    EXPECT_EQ(BlackShare(three, 2), 33);  // one zero of three, truncated
    EXPECT_EQ(BlackShare(three, 0), 94);  // 33 of 35
}

// A margin of 2 leaves no inside pixel when a side is 4 or less, and the empty matrix has none
// either; each gives a share of 0.
TEST(BlackShare, IsZeroWhenNoPixelLiesInsideTheMargin) {
    EXPECT_EQ(BlackShare(cv::Mat(4, 40, CV_8UC1, cv::Scalar(0)), 2), 0);
    EXPECT_EQ(BlackShare(cv::Mat(40, 3, CV_8UC1, cv::Scalar(0)), 2), 0);
    EXPECT_EQ(BlackShare(cv::Mat(), 2), 0);
}

// Columns of row y whose pixel is exactly green, in increasing order.
std::vector<int> GreenColumnsOfRow(const cv::Mat& picture, int y) {
    std::vector<int> columns;
    for (int x = 0; x < picture.cols; ++x) {
        if (At(picture, x, y) == green) columns.push_back(x);
    }
    return columns;
}

TEST(DrawRegionGrid, DrawsABlackBorderAndTheDividingLines) {
    struct Case {
        int regionCount;
        std::vector<int> lineColumns;
        int lineRow;  // -1: no horizontal line
    };
    const Case cases[] = {
        {1, {}, -1},         {2, {160}, -1},
        {3, {106, 213}, -1},  // trunc(320 / 3) and trunc(2 * (320 / 3))
        {4, {160}, 120},     {7, {}, -1},
    };
    for (const Case& c : cases) {
        cv::Mat picture(240, 320, CV_8UC3, cv::Scalar::all(255));
        DrawRegionGrid(picture, c.regionCount);
        SCOPED_TRACE(c.regionCount);
        EXPECT_EQ(At(picture, 0, 0), black);
        EXPECT_EQ(At(picture, 319, 239), black);
        EXPECT_EQ(At(picture, 100, 239), black);
        EXPECT_EQ(At(picture, 319, 100), black);
        EXPECT_EQ(GreenColumnsOfRow(picture, 50), c.lineColumns);
        // The vertical lines run down to the bottom row, over the border.
        EXPECT_EQ(GreenColumnsOfRow(picture, 239), c.lineColumns);
        // Column 50 lies on no vertical line, so between the top and bottom border rows it is
        // green only on the horizontal line of four regions.
        for (int y = 1; y < 239; ++y) {
            const bool onLine = y == c.lineRow;
            ASSERT_EQ(At(picture, 50, y) == green, onLine) << "row " << y;
        }

        // Pixel for pixel what the library's one-pixel lines give.
        cv::Mat expected(240, 320, CV_8UC3, cv::Scalar::all(255));
        cv::rectangle(expected, {0, 0}, {319, 239}, borderColour, 1, cv::LINE_8);
        // The lines run to row 240 and column 320, one past the picture; the library clips them to
        // its edge.
        for (const int x : c.lineColumns) {
            cv::line(expected, {x, 0}, {x, 240}, gridColour, 1, cv::LINE_8);
        }
        if (c.lineRow >= 0) {
            cv::line(expected, {0, c.lineRow}, {320, c.lineRow}, gridColour, 1, cv::LINE_8);
        }
        EXPECT_EQ(cv::norm(picture, expected, cv::NORM_INF), 0);
    }
}

// Smallest rectangle holding every exactly green pixel, or an empty rectangle when there is none,
// which the cases read as nothing drawn.
cv::Rect GreenBox(const cv::Mat& picture) {
    cv::Mat greenPixels;
    cv::inRange(picture, cv::Scalar(0, 255, 0), cv::Scalar(0, 255, 0), greenPixels);
    if (cv::countNonZero(greenPixels) == 0) return {};
    return cv::boundingRect(greenPixels);
}

TEST(DrawActiveRegion, OutlinesTheRegionOfThePoint) {
    struct Case {
        int width, height, regionCount, x, y, marginX, marginY;
        cv::Rect outline;  // empty: nothing drawn
    };
    // Margins shrink the outline on every side: margins 2 and 3 on 320 x 240 give 316 x 234 from
    // (2, 3), and the bottom-left quadrant, 161 x 120 from (0, 120), becomes 153 x 110 from (4,
    // 125).
    const Case cases[] = {
        {320, 240, 1, 5, 5, 0, 0, {0, 0, 320, 240}},
        {320, 240, 1, 5, 5, 2, 3, {2, 3, 316, 234}},
        {320, 240, 2, 159, 5, 0, 0, {0, 0, 160, 240}},
        {320, 240, 2, 160, 5, 0, 0, {160, 0, 160, 240}},
        {320, 240, 3, 105, 5, 0, 0, {0, 0, 106, 240}},
        {320, 240, 3, 106, 5, 0, 0, {106, 0, 107, 240}},
        // Region 3 begins at 2t = 212 but its outline at trunc(2 * 320 / 3).
        {320, 240, 3, 212, 5, 0, 0, {213, 0, 107, 240}},
        // With four regions the inner edges lie on the dividing lines.
        {320, 240, 4, 10, 10, 0, 0, {0, 0, 161, 121}},
        {320, 240, 4, 200, 10, 0, 0, {160, 0, 160, 121}},
        {320, 240, 4, 200, 200, 0, 0, {160, 120, 160, 120}},
        {320, 240, 4, 10, 200, 0, 0, {0, 120, 161, 120}},
        {320, 240, 4, 10, 200, 4, 5, {4, 125, 153, 110}},
        {321, 241, 4, 10, 10, 0, 0, {0, 0, 161, 121}},
        {321, 241, 4, 200, 200, 0, 0, {160, 120, 161, 121}},
        {320, 240, 0, 5, 5, 0, 0, {}},
        {320, 240, 5, 5, 5, 0, 0, {}},
    };
    for (const Case& c : cases) {
        cv::Mat picture(c.height, c.width, CV_8UC3, cv::Scalar::all(0));
        DrawActiveRegion(picture, c.regionCount, c.x, c.y, c.marginX, c.marginY);
        EXPECT_EQ(GreenBox(picture), c.outline)
            << "count " << c.regionCount << " at " << c.x << "," << c.y << " margins " << c.marginX
            << "," << c.marginY << " in " << c.width << "x" << c.height;
        if (!c.outline.empty()) {
            // An outline, not a filled box.
            const cv::Point inside(c.outline.x + c.outline.width / 2,
                                   c.outline.y + c.outline.height / 2);
            EXPECT_EQ(At(picture, inside.x, inside.y), black);
            // Pixel for pixel the library's one-pixel rectangle.
            cv::Mat expected(c.height, c.width, CV_8UC3, cv::Scalar::all(0));
            // br() lies one past the box, so the rectangle's last drawn column and row are br()
            // minus one.
            cv::rectangle(expected, c.outline.tl(), c.outline.br() - cv::Point(1, 1), gridColour, 1,
                          cv::LINE_8);
            EXPECT_EQ(cv::norm(picture, expected, cv::NORM_INF), 0);
        }
    }
}

}  // namespace
}  // namespace orvex
