#pragma once

#include <opencv2/core.hpp>

namespace orvex::test {

// Every 24-bit colour once: 4096 x 4096 pixels, blue the lowest byte of the
// pixel's index.
inline cv::Mat AllColours() {
    cv::Mat picture(4096, 4096, CV_8UC3);
    int index = 0;
    for (auto it = picture.begin<cv::Vec3b>(); it != picture.end<cv::Vec3b>(); ++it, ++index) {
        *it = cv::Vec3b(static_cast<uchar>(index), static_cast<uchar>(index >> 8),
                        static_cast<uchar>(index >> 16));
    }
    return picture;
}

}  // namespace orvex::test
