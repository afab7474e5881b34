/*
 * Shared helpers for the picture tests: named BGR colours, pixel access by x and y instead of
 * OpenCV's row and column order, and two comparisons of whole matrices, one that answers yes or no
 * and one that describes the first byte where they differ.
 */
#pragma once

#include <cstddef>
#include <sstream>
#include <string>

#include <opencv2/core.hpp>

namespace orvex::test {

inline const cv::Vec3b green(0, 255, 0);
inline const cv::Vec3b black(0, 0, 0);
inline const cv::Vec3b white(255, 255, 255);

inline cv::Vec3b At(const cv::Mat& picture, int x, int y) { return picture.at<cv::Vec3b>(y, x); }

// Where two pictures of the same size and type first differ, for messages;
// source is the 3-channel picture both were made from.
inline std::string FirstDifference(const cv::Mat& expected, const cv::Mat& actual,
                                   const cv::Mat& source) {
    // Different shapes give a fixed message, so the byte loop never reads past either matrix.
    if (expected.size() != actual.size() || expected.type() != actual.type()) {
        return "size or type differs";
    }
    // Raw bytes are compared row by row through each row's pointer, so any channel count works and
    // the gaps between rows of a view are skipped; the byte index divided by the element size
    // gives the pixel column.
    const std::size_t rowBytes = expected.cols * expected.elemSize();
    for (int y = 0; y < expected.rows; ++y) {
        for (std::size_t x = 0; x < rowBytes; ++x) {
            if (expected.ptr<uchar>(y)[x] != actual.ptr<uchar>(y)[x]) {
                const int pixel = static_cast<int>(x / expected.elemSize());
                std::ostringstream text;
                text << "at (" << pixel << ", " << y << "), source pixel "
                     << source.at<cv::Vec3b>(y, pixel) << ": expected "
                     << int(expected.ptr<uchar>(y)[x]) << ", got " << int(actual.ptr<uchar>(y)[x]);
                return text.str();
            }
        }
    }
    return "same";
}

inline bool Same(const cv::Mat& a, const cv::Mat& b) {
    // Size and type are checked first because the library's norm of two matrices needs them to
    // match; an infinity norm of 0 means no channel differs.
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

}  // namespace orvex::test
