#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace orvex {

// The flat contour search of a mask (every border, in the library's order,
// corners only), run in place: border following as cv::findContours does it,
// without the library's bordered copy of the mask and its pass that turns
// every non-zero pixel into a one, and with the scan along the rows done a
// vector at a time. The mask is a view into a picture with a zero frame one
// pixel wide from the start, and the contours keep their memory between
// frames.
class ContourSearch {
public:
    ContourSearch() = default;
    // A copy would share the mask's pixels (cv::Mat copies are views).
    ContourSearch(const ContourSearch&) = delete;
    ContourSearch& operator=(const ContourSearch&) = delete;

    // The mask to fill before Find: 8-bit, one channel, of the given size,
    // every pixel 0 or 255. It stays the same picture while the size does.
    cv::Mat& Mask(cv::Size size);
    const cv::Mat& Mask() const { return mask; }

    // The borders of the mask's non-zero areas, in the mask's coordinates,
    // exactly as cv::findContours with RETR_LIST and CHAIN_APPROX_SIMPLE gives
    // them. Like the library's search it marks border pixels with other
    // non-zero values; zero pixels stay zero.
    void Find(std::vector<std::vector<cv::Point>>& contours);

private:
    cv::Mat bordered;  // the mask and a zero frame one pixel wide
    cv::Mat mask;      // the inside of bordered
};

}  // namespace orvex
