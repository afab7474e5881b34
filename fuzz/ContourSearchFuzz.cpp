// Any bytes as a mask: the first gives the width, the bits of the rest the
// pixels row by row. The in-place search finds exactly the library's
// contours, in its order, and keeps the mask's zero pattern.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "FuzzCheck.h"
#include "image/ContourSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    if (size < 2) return 0;
    const int width = 1 + data[0] % 96;
    const std::size_t bits = (size - 1) * 8;
    const int height = static_cast<int>(std::min<std::size_t>(bits / width, 96));
    if (height == 0) return 0;
    cv::Mat picture(height, width, CV_8UC1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(y) * width + x;
            picture.at<std::uint8_t>(y, x) = (data[1 + bit / 8] >> (bit % 8)) & 1 ? 255 : 0;
        }
    }
    std::vector<std::vector<cv::Point>> expected;
    cv::findContours(picture.clone(), expected, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);

    static ContourSearch search;
    static std::vector<std::vector<cv::Point>> found;
    picture.copyTo(search.Mask(picture.size()));
    search.Find(found);
    fuzz::Require(found == expected, "the library's contours in its order");
    fuzz::Require(cv::countNonZero((search.Mask() != 0) != (picture != 0)) == 0,
                  "zero pixels stay zero and no other becomes zero");
    return 0;
}
