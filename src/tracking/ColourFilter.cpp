#include "tracking/ColourFilter.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace orvex {

namespace {

constexpr double nearDistance = 40;
constexpr int greyLimit = 100;

// Channel bytes of the filter colour, as a picture filled with it holds them.
cv::Vec3b ColourBytes(const FilterColour& colour) {
    return {cv::saturate_cast<uchar>(colour.blue), cv::saturate_cast<uchar>(colour.green),
            cv::saturate_cast<uchar>(colour.red)};
}

// Smallest and largest byte within nearDistance of a channel value; lowest >
// highest when no byte is.
struct ByteInterval {
    int lowest;
    int highest;
};

ByteInterval NearBytes(double channel) {
    const double low = std::clamp(std::ceil(channel - nearDistance), -1.0, 256.0);
    const double high = std::clamp(std::floor(channel + nearDistance), -1.0, 256.0);
    return {static_cast<int>(low), static_cast<int>(high)};
}

bool Within(int value, ByteInterval interval) {
    return value >= interval.lowest && value <= interval.highest;
}

// The grey value of a channel-wise weighted sum is truncated, computed exactly
// in integers: 299 r + 587 g + 114 b thousandths.
int GreyOf(int b, int g, int r) {
    return std::min((299 * r + 587 * g + 114 * b) / 1000, greyLimit);
}

}  // namespace

void ColourFilter::PrepareColourMask(const cv::Size& size, const FilterColour& colour) {
    if (colourMask.size() != size || colourMask.type() != CV_8UC3) {
        colourMask.create(size, CV_8UC3);
        colourMask.setTo(cv::Scalar(ColourBytes(colour)));
        maskColour = colour;
    } else if (!(maskColour == colour)) {
        colourMask.setTo(cv::Scalar(ColourBytes(colour)));
        maskColour = colour;
    }
}

void ColourFilter::Apply(const cv::Mat& source, cv::Mat& destination, const FilterColour& colour) {
    CV_Assert(source.type() == CV_8UC3);
    PrepareColourMask(source.size(), colour);
    destination.create(source.size(), CV_8UC3);
    cv::bitwise_and(source, colourMask, destination);

    const ByteInterval blue = NearBytes(colour.blue);
    const ByteInterval green = NearBytes(colour.green);
    const ByteInterval red = NearBytes(colour.red);
    cv::inRange(destination, cv::Scalar(blue.lowest, green.lowest, red.lowest),
                cv::Scalar(blue.highest, green.highest, red.highest), nearMask);

    // The weighted sum is a multiple of 0.001; shifting it down by 0.4995
    // before the rounding conversion gives its truncation, with a margin of
    // 0.0005 that the single-precision sum stays well inside.
    const cv::Matx14f weights(0.114f, 0.587f, 0.299f, -0.4995f);
    cv::transform(destination, grey, weights);
    cv::min(grey, greyLimit, grey);
    cv::bitwise_or(grey, nearMask, grey);
    cv::cvtColor(grey, destination, cv::COLOR_GRAY2BGR);
}

void ApplyColourFilterReference(const cv::Mat& source, cv::Mat& destination,
                                const FilterColour& colour) {
    CV_Assert(source.type() == CV_8UC3);
    destination.create(source.size(), CV_8UC3);
    const cv::Vec3b bytes = ColourBytes(colour);
    const ByteInterval blue = NearBytes(colour.blue);
    const ByteInterval green = NearBytes(colour.green);
    const ByteInterval red = NearBytes(colour.red);
    for (int row = 0; row < source.rows; ++row) {
        const cv::Vec3b* in = source.ptr<cv::Vec3b>(row);
        cv::Vec3b* out = destination.ptr<cv::Vec3b>(row);
        for (int column = 0; column < source.cols; ++column) {
            const int b = in[column][0] & bytes[0];
            const int g = in[column][1] & bytes[1];
            const int r = in[column][2] & bytes[2];
            if (Within(b, blue) && Within(g, green) && Within(r, red)) {
                out[column] = cv::Vec3b(255, 255, 255);
            } else {
                const auto v = static_cast<uchar>(GreyOf(b, g, r));
                out[column] = cv::Vec3b(v, v, v);
            }
        }
    }
}

}  // namespace orvex
