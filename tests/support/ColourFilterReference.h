#pragma once

#include <algorithm>
#include <cmath>

#include <opencv2/core.hpp>

#include "settings/SettingsFile.h"

namespace orvex {

// The colour filter as a plain loop over the pixels, written from its
// description rather than from the kernels' rule: the yardstick for the
// tests and the benchmark. Each channel is ANDed with the colour's byte; a
// pixel within 40 of the colour in every channel turns white, any other into
// its grey value, 299 r + 587 g + 114 b thousandths truncated, at most 100.
inline void ApplyColourFilterReference(const cv::Mat& source, cv::Mat& destination,
                                       const FilterColour& colour) {
    CV_Assert(source.type() == CV_8UC3);
    destination.create(source.size(), CV_8UC3);
    const double target[3] = {colour.blue, colour.green, colour.red};
    int keep[3];
    for (int c = 0; c < 3; ++c) keep[c] = cv::saturate_cast<uchar>(target[c]);
    for (int row = 0; row < source.rows; ++row) {
        const cv::Vec3b* in = source.ptr<cv::Vec3b>(row);
        cv::Vec3b* out = destination.ptr<cv::Vec3b>(row);
        for (int column = 0; column < source.cols; ++column) {
            int masked[3];
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                masked[c] = in[column][c] & keep[c];
                near = near && std::abs(masked[c] - target[c]) <= 40;
            }
            if (near) {
                out[column] = cv::Vec3b(255, 255, 255);
            } else {
                const int grey =
                    std::min((299 * masked[2] + 587 * masked[1] + 114 * masked[0]) / 1000, 100);
                const auto v = static_cast<uchar>(grey);
                out[column] = cv::Vec3b(v, v, v);
            }
        }
    }
}

}  // namespace orvex
