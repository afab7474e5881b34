#include "image/FrameProcessor.h"

#include "image/ContourSearch.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "PictureChecks.h"
#include "tracking/ModeHandOver.h"

namespace orvex {
namespace {

using test::At;
using test::black;
using test::green;
using test::white;

cv::Mat Frame(int width, int height, int grey) {
    return cv::Mat(height, width, CV_8UC3, cv::Scalar::all(grey));
}

void Paint(cv::Mat& frame, const cv::Rect& area, int grey) {
    frame(area).setTo(cv::Scalar::all(grey));
}

// Dark objects on a bright background: with inversion off they are the black
// areas of the mask.
FrameSettings DarkObjects() {
    FrameSettings settings;
    settings.invertImage = false;
    settings.threshold = 128;
    return settings;
}

std::vector<TrackedObject> ProcessOnce(cv::Mat frame, const FrameSettings& settings) {
    FrameProcessor processor;
    return processor.Process(frame, settings);
}

std::vector<TrackedObject> SortedByX(std::vector<TrackedObject> objects) {
    std::sort(objects.begin(), objects.end(),
              [](const TrackedObject& a, const TrackedObject& b) { return a.x < b.x; });
    return objects;
}

// A dark L: a 3-column block of blockRows rows with a 2-column leg 14 rows
// long. The hole border runs through the white pixels around the black ones,
// so its polygon encloses more than the 36 or 39 black pixels.
cv::Mat DarkL(int blockRows) {
    cv::Mat frame = Frame(80, 60, 200);
    Paint(frame, cv::Rect(20, 10, 3, blockRows), 20);
    Paint(frame, cv::Rect(20, 10, 2, 14), 20);
    return frame;
}

// The fixture's own check: the area of the approximated polygon of the single
// hole, found independently through the two-level contour hierarchy.
double HolePolygonArea(const cv::Mat& frame) {
    cv::Mat mask;
    cv::extractChannel(frame, mask, 0);
    cv::threshold(mask, mask, 127, 255, cv::THRESH_BINARY);
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (hierarchy[i][3] < 0) continue;
        std::vector<cv::Point> polygon;
        cv::approxPolyDP(contours[i], polygon, 0.02 * cv::arcLength(contours[i], true), true);
        return std::abs(cv::contourArea(polygon));
    }
    return -1;
}

TEST(FrameProcessor, AcceptsAHoleOnlyWhenItsPolygonEnclosesMoreThan50Pixels) {
    const cv::Mat fifty = DarkL(8);
    const cv::Mat fiftyOne = DarkL(9);
    ASSERT_EQ(HolePolygonArea(fifty), 50.0);
    ASSERT_EQ(HolePolygonArea(fiftyOne), 51.0);

    EXPECT_TRUE(ProcessOnce(fifty, DarkObjects()).empty());
    const std::vector<TrackedObject> results = ProcessOnce(fiftyOne, DarkObjects());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].z, 0);  // 0.51 hundreds of pixels
}

TEST(FrameProcessor, TracksAnAreaTouchingTheEdgeOnlyWhenInverted) {
    // Dark areas with inversion off and bright ones with it on give the same mask.
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "not inverted");
        const int background = invert ? 20 : 200;
        const int object = invert ? 200 : 20;
        cv::Mat frame = Frame(320, 240, background);
        Paint(frame, cv::Rect(0, 40, 30, 40), object);
        Paint(frame, cv::Rect(200, 150, 20, 20), object);
        FrameSettings settings;
        settings.invertImage = invert;
        settings.threshold = 128;
        settings.objectCount = 4;

        // The inner square's border box is columns 199..220 and rows 149..170:
        // centre (210, 160). The edge area, inside the white frame, gives
        // columns 1..30 and rows 39..80: centre (16, 60).
        const TrackedObject inner{1, 84, 85, 4};
        const TrackedObject edge{1, 6, 32, 11};
        const std::vector<TrackedObject> expected =
            invert ? std::vector{edge, inner} : std::vector{inner};
        EXPECT_EQ(SortedByX(ProcessOnce(frame, settings)), expected);
    }
}

TEST(FrameProcessor, StopsAtTheObjectCountInContourOrder) {
    cv::Mat frame = Frame(320, 240, 200);
    Paint(frame, cv::Rect(30, 30, 20, 20), 20);
    Paint(frame, cv::Rect(200, 150, 30, 30), 20);
    FrameSettings settings = DarkObjects();
    settings.objectCount = 2;
    const std::vector<TrackedObject> both = ProcessOnce(frame, settings);
    ASSERT_EQ(both.size(), 2u);
    ASSERT_NE(both[0], both[1]);

    settings.objectCount = 1;
    EXPECT_EQ(ProcessOnce(frame, settings), std::vector{both[0]});
}

TEST(FrameProcessor, NoteLayoutListsTheObjectsThenTheEmptyRegionsInOrder) {
    cv::Mat frame = Frame(320, 240, 200);
    Paint(frame, cv::Rect(40, 40, 30, 30), 20);    // top left: region 1
    Paint(frame, cv::Rect(220, 160, 30, 30), 20);  // bottom right: region 3
    FrameSettings settings = DarkObjects();
    settings.regionCount = 4;
    settings.objectCount = 4;
    std::vector<TrackedObject> results = ProcessOnce(frame, settings);
    ASSERT_EQ(results.size(), 2u);
    const std::vector<TrackedObject> objects = results;

    LastZ lastZ = FreshLastZ();
    std::vector<TrackedObject> calls;
    HandOverToMode(results, settings.regionCount, true, lastZ,
                   [&](int region, int x, int y, int z) {
                       calls.push_back({region, x, y, z});
                   });

    EXPECT_EQ(SortedByX(objects)[0].region, 1);
    EXPECT_EQ(SortedByX(objects)[1].region, 3);
    const std::vector<TrackedObject> expected{objects[0], objects[1], {2, 0, 0, -1}, {4, 0, 0, -1}};
    EXPECT_EQ(results, expected);
    EXPECT_EQ(calls, objects);  // regions 2 and 4 have been empty all along
}

struct ThresholdCase {
    int threshold;
    bool invert;
};

TEST(FrameProcessor, ThresholdsAtTheGivenValueAndFramesTheMask) {
    // Column 2 + v holds grey v for v = 0..255, inside the two-pixel frame.
    cv::Mat frame(8, 260, CV_8UC3);
    for (int x = 0; x < frame.cols; ++x) {
        frame.col(x).setTo(cv::Scalar::all(std::clamp(x - 2, 0, 255)));
    }
    const ThresholdCase cases[] = {
        {0, false}, {0, true}, {1, false}, {100, false}, {100, true}, {255, false}, {255, true},
    };
    for (const ThresholdCase& c : cases) {
        FrameSettings settings;
        settings.threshold = c.threshold;
        settings.invertImage = c.invert;
        FrameProcessor processor;
        cv::Mat input = frame.clone();
        const std::vector<TrackedObject> results = processor.Process(input, settings);
        const cv::Mat& mask = processor.Mask();
        if (c.threshold == 0 && !c.invert) {
            EXPECT_TRUE(results.empty()) << "an all-white mask has no holes";
        }
        for (int y = 0; y < mask.rows; ++y) {
            for (int x = 0; x < mask.cols; ++x) {
                const bool inFrame = x < 2 || y < 2 || x >= mask.cols - 2 || y >= mask.rows - 2;
                const bool bright = std::clamp(x - 2, 0, 255) >= c.threshold;
                const bool white = inFrame ? c.invert : bright != c.invert;
                ASSERT_EQ(mask.at<uchar>(y, x) != 0, white)
                    << "threshold " << c.threshold << (c.invert ? " inverted" : "") << " at " << x
                    << "," << y;
            }
        }
    }
}

TEST(FrameProcessor, ThresholdZeroInvertedMakesTheWholeInsideOneObject) {
    FrameSettings settings;
    settings.threshold = 0;
    settings.invertImage = true;
    const std::vector<TrackedObject> results = ProcessOnce(Frame(320, 240, 90), settings);
    // The black inside spans columns 2..317 and rows 2..237.
    EXPECT_EQ(results, std::vector<TrackedObject>({{1, 64, 64, 127}}));
}

TEST(FrameProcessor, DrawsTheOverlaysOnThePictureOrOnTheMask) {
    cv::Mat frame = Frame(320, 240, 200);
    Paint(frame, cv::Rect(100, 100, 40, 40), 20);
    for (const bool showMask : {false, true}) {
        SCOPED_TRACE(showMask ? "mask shown" : "picture shown");
        FrameSettings settings = DarkObjects();
        settings.regionCount = 2;
        settings.showThresholdImage = showMask;
        FrameProcessor processor;
        cv::Mat input = frame.clone();
        ASSERT_EQ(processor.Process(input, settings).size(), 1u);
        const cv::Mat& picture = processor.Picture();

        EXPECT_EQ(At(picture, 50, 50), showMask ? white : cv::Vec3b(200, 200, 200));
        EXPECT_EQ(At(picture, 105, 105), showMask ? black : cv::Vec3b(20, 20, 20));
        EXPECT_EQ(At(picture, 120, 120), green);  // centre disc
        EXPECT_EQ(At(picture, 122, 120), green);
        EXPECT_EQ(At(picture, 123, 120), At(picture, 105, 105));
        EXPECT_EQ(At(picture, 99, 110), green);   // contour, on the white around the hole
        EXPECT_EQ(At(picture, 160, 50), green);   // dividing line
        EXPECT_EQ(At(picture, 159, 50), green);   // right edge of the active left half
        EXPECT_EQ(At(picture, 0, 100), green);    // active region over the border
        EXPECT_EQ(At(picture, 319, 100), black);  // border of the inactive half
        EXPECT_EQ(At(picture, 250, 239), black);
    }
}

TEST(FrameProcessor, ColourFilterTurnsTheChosenColourIntoObjects) {
    cv::Mat frame = Frame(320, 240, 30);
    frame(cv::Rect(100, 100, 30, 30)).setTo(cv::Scalar(0, 0, 230));  // red
    FrameSettings settings;  // bright objects: inverted, threshold 224
    EXPECT_TRUE(ProcessOnce(frame, settings).empty());

    settings.filterImage = true;
    settings.filterColour = {255, 0, 0};
    FrameProcessor processor;
    EXPECT_EQ(processor.Process(frame, settings).size(), 1u);
    EXPECT_EQ(At(processor.Picture(), 105, 105), white);
    EXPECT_EQ(At(processor.Picture(), 50, 50), cv::Vec3b(8, 8, 8));  // grey of (0, 0, 30)
}

TEST(FrameProcessor, TakesZFromTheBlackShareOnlyForASingleObject) {
    // 100 x 100 pixels inside the frame, a quarter of them black.
    cv::Mat frame = Frame(104, 104, 200);
    Paint(frame, cv::Rect(20, 20, 50, 50), 20);
    FrameSettings settings = DarkObjects();
    settings.zIsAllBlack = true;
    EXPECT_EQ(ProcessOnce(frame, settings).at(0).z, 31);  // 127 * 25 / 100
    settings.ranges[AxisZ * 2] = 10;
    settings.ranges[AxisZ * 2 + 1] = 20;
    EXPECT_EQ(ProcessOnce(frame, settings).at(0).z, 12);

    settings.objectCount = 4;
    EXPECT_EQ(ProcessOnce(frame, settings).at(0).z, 20);  // area 25.99, clamped
}

TEST(FrameProcessor, KeepsItsWorkingPicturesWhileTheSizeStays) {
    FrameProcessor processor;
    FrameSettings settings;
    cv::Mat frame = Frame(64, 48, 10);
    processor.Process(frame, settings);
    const uchar* picture = processor.Picture().data;
    const uchar* mask = processor.Mask().data;
    frame = Frame(64, 48, 250);
    processor.Process(frame, settings);
    EXPECT_EQ(processor.Picture().data, picture);
    EXPECT_EQ(processor.Mask().data, mask);

    frame = Frame(32, 24, 10);
    processor.Process(frame, settings);
    EXPECT_EQ(processor.Picture().size(), cv::Size(32, 24));
    EXPECT_EQ(processor.Mask().size(), cv::Size(32, 24));
}

// Random black and white shapes: single pixels, lines, nested areas.
cv::Mat RandomMask(cv::RNG& random) {
    cv::Mat mask(60, 80, CV_8UC1, cv::Scalar(random.uniform(0, 2) * 255));
    for (int shape = 0; shape < 25; ++shape) {
        const cv::Scalar colour(random.uniform(0, 2) * 255);
        const cv::Point a(random.uniform(0, 80), random.uniform(0, 60));
        const cv::Point b(random.uniform(0, 80), random.uniform(0, 60));
        switch (random.uniform(0, 4)) {
            case 0:
                cv::rectangle(mask, a, b, colour, cv::FILLED);
                break;
            case 1:
                cv::circle(mask, a, random.uniform(1, 12), colour, cv::FILLED);
                break;
            case 2:
                cv::line(mask, a, b, colour);
                break;
            default:
                mask.at<uchar>(a) = static_cast<uchar>(colour[0]);
                break;
        }
    }
    return mask;
}

using Contours = std::vector<std::vector<cv::Point>>;

TEST(IsHoleBorder, PicksExactlyTheHolesOfTheTwoLevelSearch) {
    cv::RNG random(11);
    for (int round = 0; round < 300; ++round) {
        const cv::Mat mask = RandomMask(random);
        Contours flat;
        cv::findContours(mask, flat, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        Contours holes;
        std::copy_if(flat.begin(), flat.end(), std::back_inserter(holes), IsHoleBorder);

        Contours twoLevel;
        std::vector<cv::Vec4i> hierarchy;
        cv::findContours(mask, twoLevel, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
        Contours expected;
        for (std::size_t i = 0; i < twoLevel.size(); ++i) {
            if (hierarchy[i][3] >= 0) expected.push_back(twoLevel[i]);
        }
        const auto byPoints = [](const std::vector<cv::Point>& a, const std::vector<cv::Point>& b) {
            return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(),
                [](cv::Point p, cv::Point q) { return std::tie(p.x, p.y) < std::tie(q.x, q.y); });
        };
        std::sort(holes.begin(), holes.end(), byPoints);
        std::sort(expected.begin(), expected.end(), byPoints);
        ASSERT_EQ(holes, expected) << "round " << round;
    }
}

// The search in place finds what the library's search finds on a copy, in
// the same order, and leaves the mask's zero pattern as it was; also after a
// size change and on pictures too small for any inside.
TEST(ContourSearch, FindsTheLibrarysContoursInItsOrder) {
    cv::RNG random(17);
    ContourSearch search;
    Contours found;
    for (int round = 0; round < 300; ++round) {
        cv::Mat picture = RandomMask(random);
        if (round % 50 == 49) picture = picture(cv::Rect(0, 0, 1 + round % 3, 2)).clone();
        Contours expected;
        cv::findContours(picture.clone(), expected, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        cv::Mat& mask = search.Mask(picture.size());
        picture.copyTo(mask);
        search.Find(found);
        ASSERT_EQ(found, expected) << "round " << round;
        ASSERT_EQ(cv::countNonZero((search.Mask() != 0) != (picture != 0)), 0) << "round " << round;
    }
}

// Camera noise through a threshold: single pixels, diagonal joins, holes of
// one pixel and areas touching every edge, on masks narrower and wider than
// the row scan's vectors.
TEST(ContourSearch, FindsTheLibrarysContoursOnNoise) {
    const cv::Size sizes[] = {{1, 1},  {2, 1},  {1, 5},    {3, 3},
                              {17, 4}, {70, 9}, {129, 31}, {300, 7}};
    cv::RNG random(23);
    ContourSearch search;
    Contours found;
    for (const cv::Size size : sizes) {
        for (const double share : {0.02, 0.3, 0.5, 0.7, 0.98}) {
            cv::Mat noise(size, CV_32F);
            random.fill(noise, cv::RNG::UNIFORM, 0.0, 1.0);
            const cv::Mat picture = noise < share;
            Contours expected;
            cv::findContours(picture.clone(), expected, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
            picture.copyTo(search.Mask(picture.size()));
            search.Find(found);
            ASSERT_EQ(found, expected) << size << ", share " << share;
            ASSERT_EQ(cv::countNonZero((search.Mask() != 0) != (picture != 0)), 0);
        }
    }
}

// The contours the processor passes over without approximating them must be
// those whose polygon the library finds to enclose 50 pixels or fewer: every
// accepted area, in contour order, equals the library's own count.
TEST(FrameProcessor, AcceptsExactlyTheHolesWhosePolygonsEncloseMoreThan50Pixels) {
    cv::RNG random(13);
    FrameSettings settings = DarkObjects();
    settings.objectCount = 1000;
    FrameProcessor processor;
    for (int round = 0; round < 300; ++round) {
        cv::Mat frame;
        cv::cvtColor(RandomMask(random), frame, cv::COLOR_GRAY2BGR);
        processor.Process(frame, settings);
        Contours contours;
        cv::findContours(processor.Mask().clone(), contours, cv::RETR_LIST,
                         cv::CHAIN_APPROX_SIMPLE);
        std::vector<double> expected;
        for (const std::vector<cv::Point>& contour : contours) {
            if (!IsHoleBorder(contour)) continue;
            std::vector<cv::Point> polygon;
            cv::approxPolyDP(contour, polygon, 0.02 * cv::arcLength(contour, true), true);
            const double area = std::abs(cv::contourArea(polygon)) / 100.0;
            if (area > 0.5) expected.push_back(area);
        }
        std::vector<double> accepted;
        for (const ObjectMeasure& measure : processor.Measures()) {
            accepted.push_back(measure.zValue);
        }
        ASSERT_EQ(accepted, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace orvex
