/*
 * Converts a picture to gap-free RGB, using this program's per-row red/blue swap at the active
 * SIMD level and otherwise OpenCV's cvtColor.
 */
#include "image/RgbPicture.h"

#include <opencv2/imgproc.hpp>

#include "image/PixelKernels.h"

namespace orvex {

void ToRgb(const cv::Mat& picture, cv::Mat& rgb) {
    const kernels::SwapRedBlueRow swapRow = kernels::SwapRedBlueRowFor(ActiveSimdLevel());
    if (picture.type() != CV_8UC3 || !swapRow || picture.data == rgb.data) {
        cv::cvtColor(picture, rgb,
                     picture.channels() == 1 ? cv::COLOR_GRAY2RGB : cv::COLOR_BGR2RGB);
        return;
    }
    // create keeps storage of the same size and type, so a gappy rgb is released first to force
    // gap-free rows.
    if (!rgb.isContinuous()) rgb.release();
    rgb.create(picture.size(), CV_8UC3);
    for (int row = 0; row < picture.rows; ++row) {
        swapRow(picture.ptr<std::uint8_t>(row), rgb.ptr<std::uint8_t>(row), picture.cols);
    }
}

}  // namespace orvex
