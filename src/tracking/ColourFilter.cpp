#include "tracking/ColourFilter.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace orvex {

namespace {

constexpr double nearDistance = 40;
constexpr int greyLimit = 100;
// Grey weights of blue, green and red; they add up to 1.
constexpr double weights[3] = {0.114, 0.587, 0.299};
// The weighted sum of bytes is a multiple of 0.001; shifted down by 0.4995
// before a rounding conversion it gives its truncation, with a margin of
// 0.0005 that single-precision arithmetic stays well inside.
constexpr double truncationShift = -0.4995;

double Channel(const FilterColour& colour, int channel) {
    return channel == 0 ? colour.blue : channel == 1 ? colour.green : colour.red;
}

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
    const double low = std::clamp(std::ceil(channel - nearDistance), 0.0, 256.0);
    const double high = std::clamp(std::floor(channel + nearDistance), -1.0, 255.0);
    return {static_cast<int>(low), static_cast<int>(high)};
}

bool Within(int value, ByteInterval interval) {
    return value >= interval.lowest && value <= interval.highest;
}

// The grey value, truncated, computed exactly in integers: 299 r + 587 g +
// 114 b thousandths.
int GreyOf(int b, int g, int r) {
    return std::min((299 * r + 587 * g + 114 * b) / 1000, greyLimit);
}

}  // namespace

void ColourFilter::Prepare(const cv::Size& size, const FilterColour& colour) {
    const bool resized = grey.size() != size;
    if (resized) {
        for (int c = 0; c < 3; ++c) {
            planes[c].create(size, CV_8UC1);
            channelMasks[c].create(size, CV_8UC1);
        }
        nearMask.create(size, CV_8UC1);
        grey.create(size, CV_8UC1);
    }
    if (resized || !(maskColour == colour)) {
        colourBytes = ColourBytes(colour);
        for (int c = 0; c < 3; ++c) channelMasks[c].setTo(colourBytes[c]);
        maskColour = colour;
    }
}

bool ColourFilter::MarkNear(bool& everywhere) {
    everywhere = false;
    bool marked = false;
    for (int c = 0; c < 3; ++c) {
        // An ANDed byte lies between 0 and the colour's byte, so only the
        // part of the near band inside that span needs testing.
        const ByteInterval band = NearBytes(Channel(maskColour, c));
        const int top = colourBytes[c];
        if (band.lowest > std::min(band.highest, top)) return false;
        const bool needLow = band.lowest > 0;
        const bool needHigh = band.highest < top;
        if (!needLow && !needHigh) continue;

        cv::Mat& target = marked ? channelNear : nearMask;
        if (needLow && needHigh) {
            cv::inRange(planes[c], band.lowest, band.highest, target);
        } else if (needLow) {
            cv::threshold(planes[c], target, band.lowest - 1, 255, cv::THRESH_BINARY);
        } else {
            cv::threshold(planes[c], target, band.highest, 255, cv::THRESH_BINARY_INV);
        }
        if (marked) cv::bitwise_and(nearMask, target, nearMask);
        marked = true;
    }
    everywhere = !marked;
    return true;
}

void ColourFilter::ComputeGrey() {
    int used[3];
    int count = 0;
    double highest = 0;
    for (int c = 0; c < 3; ++c) {
        if (colourBytes[c] == 0) continue;
        used[count++] = c;
        highest += weights[c] * colourBytes[c];
    }
    switch (count) {
        case 0:
            grey.setTo(0);
            return;
        case 1:
            planes[used[0]].convertTo(grey, CV_8U, weights[used[0]], truncationShift);
            break;
        case 2:
            cv::addWeighted(planes[used[0]], weights[used[0]], planes[used[1]], weights[used[1]],
                            truncationShift, grey);
            break;
        default:
            // Three planes: a running weighted average in single precision,
            // (1 - a) * sum + a * plane, whose weights end up as 0.114, 0.587
            // and 0.299.
            planes[0].convertTo(greySum, CV_32F);
            cv::accumulateWeighted(planes[1], greySum, weights[1] / (weights[0] + weights[1]));
            cv::accumulateWeighted(planes[2], greySum, weights[2]);
            greySum.convertTo(grey, CV_8U, 1, truncationShift);
            break;
    }
    if (highest >= greyLimit) cv::threshold(grey, grey, greyLimit, 255, cv::THRESH_TRUNC);
}

void ColourFilter::Apply(const cv::Mat& source, cv::Mat& destination, const FilterColour& colour) {
    CV_Assert(source.type() == CV_8UC3);
    Prepare(source.size(), colour);
    cv::split(source, planes.data());
    for (int c = 0; c < 3; ++c) {
        if (colourBytes[c] != 0 && colourBytes[c] != 255) {
            cv::bitwise_and(planes[c], channelMasks[c], planes[c]);
        }
    }
    bool everywhere = false;
    const bool anyNear = MarkNear(everywhere);
    if (everywhere) {
        grey.setTo(255);
        destination.create(source.size(), CV_8UC3);
        destination.setTo(cv::Scalar::all(255));
        return;
    }
    ComputeGrey();
    if (anyNear) cv::bitwise_or(grey, nearMask, grey);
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
