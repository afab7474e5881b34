#include "image/PixelKernels.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "AllColours.h"
#include "PictureChecks.h"
#include "image/ColourFilter.h"
#include "image/FrameProcessor.h"
#include "image/RgbPicture.h"
#include "image/SimdLevel.h"
#include "support/ColourFilterReference.h"

namespace orvex {
namespace {

using test::FirstDifference;
using test::Same;

// Every kernel this processor runs, the scalar one first.
std::vector<SimdLevel> RunnableLevels() {
    std::vector<SimdLevel> levels;
    for (const SimdLevel level : {SimdLevel::None, SimdLevel::Sse2, SimdLevel::Ssse3,
                                  SimdLevel::Avx2, SimdLevel::Avx512, SimdLevel::Avx512Vbmi}) {
        if (level <= SupportedSimdLevel()) levels.push_back(level);
    }
    return levels;
}

// Makes the kernels of one level the ones in use for a scope.
class ForcedLevel {
public:
    explicit ForcedLevel(SimdLevel level) : previous(CapSimdLevel(level)) {}
    ~ForcedLevel() { CapSimdLevel(previous); }
    ForcedLevel(const ForcedLevel&) = delete;
    ForcedLevel& operator=(const ForcedLevel&) = delete;

private:
    SimdLevel previous;
};

std::string Describe(const FilterColour& colour) {
    std::ostringstream text;
    text << "colour r" << colour.red << " g" << colour.green << " b" << colour.blue;
    return text.str();
}

// Sanitizer builds run the test programs at a fraction of their speed; there
// the sweeps over every colour take every 61st one, so the kernels still meet
// every channel value and every vector lane.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int sweepStep = 61;
#else
constexpr int sweepStep = 1;
#endif

// The colours of the sweep: all 2^24 or the sanitizer builds' share.
cv::Mat SweepColours() {
    static const cv::Mat all = test::AllColours();
    if (sweepStep == 1) return all;
    const cv::Vec3b* every = all.ptr<cv::Vec3b>(0);
    cv::Mat picked(1, static_cast<int>(all.total()) / sweepStep, CV_8UC3);
    for (int i = 0; i < picked.cols; ++i) picked.at<cv::Vec3b>(0, i) = every[i * sweepStep];
    return picked;
}

// Filter colours whose near bands and channel masks differ in kind: three
// planes kept, fractional components (239.5 rounds to the even 240 for the
// channel mask), a red that no byte comes near, and components below 0 and
// above 255 that still leave a near band.
const FilterColour sweepFilterColours[] = {
    {250, 200, 120},
    {239.5, 20.6, 100.4},
    {300, -20, 128.5},
    {-20, 280, 40.5},
};

TEST(ColourFilterKernels, EveryKernelEqualsThePlainLoopForEveryColour) {
    const cv::Mat colours = SweepColours();
    // Reused, so that the sweep's time goes into the kernels rather than into
    // fresh pages.
    cv::Mat expected;
    cv::Mat filtered;
    cv::Mat firstChannel;
    ColourFilter filter;
    for (const FilterColour& colour : sweepFilterColours) {
        ApplyColourFilterReference(colours, expected, colour);
        cv::extractChannel(expected, firstChannel, 0);
        for (const SimdLevel level : RunnableLevels()) {
            ForcedLevel forced(level);
            filter.Apply(colours, filtered, colour);
            ASSERT_TRUE(Same(expected, filtered))
                << SimdLevelName(level) << ", " << Describe(colour) << ": "
                << FirstDifference(expected, filtered, colours);
            ASSERT_TRUE(Same(firstChannel, filter.Grey())) << SimdLevelName(level);
        }
    }
}

// Widths around the 16-, 32- and 64-pixel steps, so every kernel ends rows with
// its remainder code, on views whose rows are not contiguous, and in place.
const int oddWidths[] = {1,  2,  15, 16, 17,  31,  33,  47,  49,  63,
                         64, 65, 95, 97, 127, 128, 129, 191, 193, 641};

TEST(ColourFilterKernels, EveryKernelEqualsThePlainLoopOnOddWidthsAndInPlace) {
    cv::RNG random(23);
    for (const int width : oddWidths) {
        cv::Mat big(9, width + 5, CV_8UC3);
        random.fill(big, cv::RNG::UNIFORM, 0, 256);
        // Near pixels in every row, so white lands at varied lanes.
        for (int i = 0; i < width; i += 3)
            big.at<cv::Vec3b>(i % 9, i + 2) = cv::Vec3b(110, 190, 245);
        const cv::Mat view = big(cv::Rect(2, 1, width, 7));
        for (const FilterColour& colour : sweepFilterColours) {
            cv::Mat expected;
            ApplyColourFilterReference(view, expected, colour);
            for (const SimdLevel level : RunnableLevels()) {
                SCOPED_TRACE(std::string(SimdLevelName(level)) + ", width " +
                             std::to_string(width) + ", " + Describe(colour));
                ForcedLevel forced(level);
                ColourFilter filter;
                cv::Mat filtered;
                filter.Apply(view, filtered, colour);
                EXPECT_TRUE(Same(expected, filtered)) << FirstDifference(expected, filtered, view);

                cv::Mat inPlace = view.clone();
                filter.Apply(inPlace, inPlace, colour);
                EXPECT_TRUE(Same(expected, inPlace)) << FirstDifference(expected, inPlace, view);
            }
        }
    }
}

// The window's RGB picture equals the library's conversion at every kernel,
// on odd widths, on views whose rows have gaps, and into a reused picture;
// a grey picture turns into grey RGB.
TEST(RgbPicture, EqualsTheLibrarysConversionAtEveryKernel) {
    cv::RNG random(37);
    std::vector<int> widths(std::begin(oddWidths), std::end(oddWidths));
    widths.insert(widths.end(), {21, 22, 43, 85, 86, 1920});
    for (const int width : widths) {
        cv::Mat big(5, width + 3, CV_8UC3);
        random.fill(big, cv::RNG::UNIFORM, 0, 256);
        const cv::Mat view = big(cv::Rect(1, 1, width, 3));
        cv::Mat expected;
        cv::cvtColor(view, expected, cv::COLOR_BGR2RGB);
        for (const SimdLevel level : RunnableLevels()) {
            SCOPED_TRACE(std::string(SimdLevelName(level)) + ", width " + std::to_string(width));
            ForcedLevel forced(level);
            cv::Mat rgb;
            ToRgb(view, rgb);
            EXPECT_TRUE(rgb.isContinuous());
            EXPECT_TRUE(Same(expected, rgb)) << FirstDifference(expected, rgb, view);
            const uchar* storage = rgb.data;
            const cv::Mat other = big(cv::Rect(0, 2, width, 3));
            ToRgb(other, rgb);
            EXPECT_EQ(rgb.data, storage);
            cv::Mat otherExpected;
            cv::cvtColor(other, otherExpected, cv::COLOR_BGR2RGB);
            EXPECT_TRUE(Same(otherExpected, rgb)) << FirstDifference(otherExpected, rgb, other);
        }
    }
    cv::Mat grey(7, 9, CV_8UC1);
    random.fill(grey, cv::RNG::UNIFORM, 0, 256);
    cv::Mat expected;
    cv::cvtColor(grey, expected, cv::COLOR_GRAY2RGB);
    cv::Mat rgb;
    ToRgb(grey, rgb);
    EXPECT_TRUE(Same(expected, rgb));
}

// The library's chain that the one-pass mask must equal.
cv::Mat LibraryMask(const cv::Mat& picture, int threshold, bool invert) {
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    cv::threshold(grey, grey, threshold - 1, 255,
                  invert ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY);
    return grey;
}

// Runs one level's grey-and-threshold kernel over a picture.
void MaskRows(SimdLevel level, const cv::Mat& picture, cv::Mat* copy, cv::Mat& mask, int threshold,
              bool invert) {
    mask.create(picture.size(), CV_8UC1);
    if (copy) copy->create(picture.size(), CV_8UC3);
    const kernels::GreyThresholdRow row = kernels::GreyThresholdRowFor(level);
    const kernels::ThresholdRule rule{threshold, invert};
    for (int y = 0; y < picture.rows; ++y) {
        row(picture.ptr<std::uint8_t>(y), copy ? copy->ptr<std::uint8_t>(y) : nullptr,
            mask.ptr<std::uint8_t>(y), picture.cols, rule);
    }
}

struct GreyThresholdCase {
    int threshold;
    bool invert;
};

const GreyThresholdCase thresholdCases[] = {
    {0, false}, {1, false}, {128, false}, {255, false}, {0, true}, {128, true}, {255, true},
};

TEST(GreyThresholdKernels, EveryKernelEqualsGreyConversionThenThresholdForEveryColour) {
    const cv::Mat colours = SweepColours();
    cv::Mat grey;
    cv::cvtColor(colours, grey, cv::COLOR_BGR2GRAY);
    cv::Mat expected;
    cv::Mat mask;
    cv::Mat copy;
    for (const GreyThresholdCase& c : thresholdCases) {
        cv::threshold(grey, expected, c.threshold - 1, 255,
                      c.invert ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY);
        for (const SimdLevel level : RunnableLevels()) {
            MaskRows(level, colours, &copy, mask, c.threshold, c.invert);
            ASSERT_TRUE(Same(expected, mask))
                << SimdLevelName(level) << ", threshold " << c.threshold
                << (c.invert ? " inverted: " : ": ") << FirstDifference(expected, mask, colours);
            ASSERT_TRUE(Same(colours, copy)) << SimdLevelName(level);
        }
    }
}

TEST(GreyThresholdKernels, EveryKernelEqualsTheLibraryOnOddWidthsWithAndWithoutCopy) {
    cv::RNG random(29);
    for (const int width : oddWidths) {
        cv::Mat big(9, width + 5, CV_8UC3);
        random.fill(big, cv::RNG::UNIFORM, 0, 256);
        const cv::Mat view = big(cv::Rect(3, 1, width, 7));
        const cv::Mat expected = LibraryMask(view, 128, false);
        for (const SimdLevel level : RunnableLevels()) {
            SCOPED_TRACE(std::string(SimdLevelName(level)) + ", width " + std::to_string(width));
            cv::Mat mask;
            cv::Mat copy;
            MaskRows(level, view, &copy, mask, 128, false);
            EXPECT_TRUE(Same(expected, mask)) << FirstDifference(expected, mask, view);
            EXPECT_TRUE(Same(view, copy));
            MaskRows(level, view, nullptr, mask, 128, false);
            EXPECT_TRUE(Same(expected, mask)) << FirstDifference(expected, mask, view);
        }
    }
}

// The mask the frame work must produce, built from the library's calls: grey
// (or the filter's grey plane), threshold, and the frame as two one-pixel
// rectangle outlines.
cv::Mat ChainMask(const cv::Mat& frame, const FrameSettings& settings) {
    cv::Mat mask;
    if (settings.filterImage) {
        cv::Mat filtered;
        ApplyColourFilterReference(frame, filtered, settings.filterColour);
        mask = LibraryMask(filtered, settings.threshold, settings.invertImage);
    } else {
        mask = LibraryMask(frame, settings.threshold, settings.invertImage);
    }
    const cv::Scalar frameColour(settings.invertImage ? 255 : 0);
    const int w = mask.cols;
    const int h = mask.rows;
    cv::rectangle(mask, cv::Point(0, 0), cv::Point(w - 1, h - 1), frameColour, 1, cv::LINE_8);
    cv::rectangle(mask, cv::Point(1, 1), cv::Point(w - 2, h - 2), frameColour, 1, cv::LINE_8);
    return mask;
}

TEST(FrameProcessor, MaskEqualsTheLibraryChainAtEveryKernelAndSize) {
    const cv::Size sizes[] = {{1, 1}, {2, 3}, {3, 2}, {3, 3}, {4, 5}, {5, 4}, {37, 23}, {66, 9}};
    cv::RNG random(31);
    for (const cv::Size size : sizes) {
        cv::Mat frame(size, CV_8UC3);
        random.fill(frame, cv::RNG::UNIFORM, 0, 256);
        for (const bool filter : {false, true}) {
            for (const bool invert : {false, true}) {
                FrameSettings settings;
                settings.threshold = filter ? 60 : 128;
                settings.invertImage = invert;
                settings.filterImage = filter;
                settings.filterColour = {200, 60, 120};
                const cv::Mat expected = ChainMask(frame, settings);
                for (const SimdLevel level : RunnableLevels()) {
                    SCOPED_TRACE(std::string(SimdLevelName(level)) + ", " +
                                 std::to_string(size.width) + " x " + std::to_string(size.height) +
                                 (filter ? ", filtered" : "") + (invert ? ", inverted" : ""));
                    ForcedLevel forced(level);
                    FrameProcessor processor;
                    processor.Process(frame, settings);
                    // The contour search keeps only the mask's zero pattern.
                    const cv::Mat mask = processor.Mask() != 0;
                    EXPECT_TRUE(Same(expected, mask)) << FirstDifference(expected, mask, frame);
                }
            }
        }
    }
}

// The contour search's row scan at every level: runs that end at, before and
// after each vector's edge, runs to the end, an empty row, and each byte
// value the search looks for (zero, 255 and its marks).
TEST(FindOtherByte, FindsTheFirstDifferentByteAtEveryKernel) {
    const int counts[] = {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 96, 127, 128, 129, 300};
    for (const SimdLevel level : RunnableLevels()) {
        const kernels::FindOtherByte find = kernels::FindOtherByteFor(level);
        for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{255}, std::uint8_t{0x82}}) {
            for (const int count : counts) {
                // One byte past the row differs too: the scan must not read it.
                std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) + 1, value);
                bytes.back() = static_cast<std::uint8_t>(value + 1);
                SCOPED_TRACE(std::string(SimdLevelName(level)) + ", value " +
                             std::to_string(value) + ", count " + std::to_string(count));
                EXPECT_EQ(find(bytes.data(), count, value), count);
                for (int at = 0; at < count; ++at) {
                    for (const std::uint8_t other :
                         {std::uint8_t(value ^ 1), std::uint8_t(value ^ 0x80)}) {
                        bytes[static_cast<std::size_t>(at)] = other;
                        ASSERT_EQ(find(bytes.data(), count, value), at);
                        // A second change further on does not hide the first.
                        if (at + 40 < count) {
                            bytes[static_cast<std::size_t>(at) + 40] = other;
                            ASSERT_EQ(find(bytes.data(), count, value), at);
                            bytes[static_cast<std::size_t>(at) + 40] = value;
                        }
                        bytes[static_cast<std::size_t>(at)] = value;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvex
