#pragma once

#include <opencv2/core/mat.hpp>

namespace orvex {

// Brings a frame as a capture back end hands it over (grey, BGR or BGRA, 8-bit)
// to the 8-bit BGR the image work expects, in place; false for an empty frame
// or a format nothing here reads.
bool ToBgr(cv::Mat& frame);

}  // namespace orvex
