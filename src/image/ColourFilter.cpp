/*
 * Turns a filter colour into a per-channel rule of kept bytes and near bands, then runs the row
 * kernel chosen for the processor over each row, writing the filtered picture and the grey plane
 * in one pass.
 */
#include "image/ColourFilter.h"

#include <algorithm>
#include <cmath>

#include "image/PixelKernels.h"

namespace orvex {

namespace {

// How far a channel byte may lie from the colour and still count as near.
constexpr double nearDistance = 40;
// Channel bytes of the filter colour, as a picture filled with it holds them.
cv::Vec3b ColourBytes(const FilterColour& colour) {
    // saturate_cast rounds and clamps to 0..255: 12.6 gives 13 and 300.7 gives 255.
    return {cv::saturate_cast<uchar>(colour.blue), cv::saturate_cast<uchar>(colour.green),
            cv::saturate_cast<uchar>(colour.red)};
}

// Smallest and largest byte within nearDistance of a channel value; lowest >
// highest when no byte is.
struct ByteInterval {
    int lowest;
    int highest;
};

// Channel 10 gives ceil(-30) clamped to 0 and 50, so 0..50; channel 300 gives 256 and 255, so no
// byte is near.
ByteInterval NearBytes(double channel) {
    const double low = std::clamp(std::ceil(channel - nearDistance), 0.0, 256.0);
    const double high = std::clamp(std::floor(channel + nearDistance), -1.0, 255.0);
    return {static_cast<int>(low), static_cast<int>(high)};
}

kernels::ColourFilterRule RuleFor(const FilterColour& colour) {
    kernels::ColourFilterRule rule{};
    rule.nearPossible = true;
    const cv::Vec3b bytes = ColourBytes(colour);
    const double channels[3] = {colour.blue, colour.green, colour.red};
    for (int c = 0; c < 3; ++c) {
        const ByteInterval band = NearBytes(channels[c]);
        // The kept byte is set even when the band is empty.
        rule.keep[c] = bytes[c];
        if (band.lowest > band.highest) {
            // One channel without a near byte means no pixel can turn white.
            rule.nearPossible = false;
            continue;
        }
        rule.low[c] = static_cast<std::uint8_t>(band.lowest);
        // Stored as a width: 60..140 gives low 60 and span 80, which always fits a byte.
        rule.span[c] = static_cast<std::uint8_t>(band.highest - band.lowest);
    }
    return rule;
}

}  // namespace

void ColourFilter::Apply(const cv::Mat& source, cv::Mat& destination, const FilterColour& colour) {
    CV_Assert(source.type() == CV_8UC3);
    const kernels::ColourFilterRule rule = RuleFor(colour);
    const kernels::ColourFilterRow filterRow = kernels::ColourFilterRowFor(ActiveSimdLevel());
    // create reallocates only when the size or type differs from the last call.
    grey.create(source.size(), CV_8UC1);
    // When destination is source, create keeps the buffer, so each row is overwritten in place.
    destination.create(source.size(), CV_8UC3);
    for (int row = 0; row < source.rows; ++row) {
        filterRow(source.ptr<std::uint8_t>(row), destination.ptr<std::uint8_t>(row),
                  grey.ptr<std::uint8_t>(row), source.cols, rule);
    }
}

}  // namespace orvex
