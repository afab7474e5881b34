#pragma once

#include <vector>

#include <opencv2/core.hpp>

struct CvMemStorage;

namespace orvex {

// The flat contour search of a mask (every border, in the library's order,
// corners only), run in place. The library's search works on a copy of the
// mask with a one-pixel zero border, which costs a pass over the mask and an
// allocation per frame; here the mask is a view into such a bordered picture
// from the start, and the search's memory is kept between frames.
class ContourSearch {
public:
    ContourSearch();
    ~ContourSearch();
    ContourSearch(const ContourSearch&) = delete;
    ContourSearch& operator=(const ContourSearch&) = delete;

    // The mask to fill before Find: 8-bit, one channel, of the given size. It
    // stays the same picture while the size does.
    cv::Mat& Mask(cv::Size size);
    const cv::Mat& Mask() const { return mask; }

    // The borders of the mask's non-zero areas, in the mask's coordinates,
    // exactly as cv::findContours with RETR_LIST and CHAIN_APPROX_SIMPLE gives
    // them. Like the search of the library's C interface it marks the mask's
    // non-zero pixels with other non-zero values; zero pixels stay zero.
    void Find(std::vector<std::vector<cv::Point>>& contours);

private:
    cv::Mat bordered;  // the mask and a zero frame one pixel wide
    cv::Mat mask;      // the inside of bordered
    CvMemStorage* storage = nullptr;
};

}  // namespace orvex
