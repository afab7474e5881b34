/*
 * Converts 8-bit grey or BGRA frames to three-channel BGR in place with OpenCV, leaves BGR as it
 * is, and refuses any other depth or channel count.
 */
#include "platform/BgrFrame.h"

#include <opencv2/imgproc.hpp>

namespace orvex {

bool ToBgr(cv::Mat& frame) {
    if (frame.empty() || frame.depth() != CV_8U) return false;
    if (frame.channels() == 1) {
        cv::cvtColor(frame, frame, cv::COLOR_GRAY2BGR);
    } else if (frame.channels() == 4) {
        cv::cvtColor(frame, frame, cv::COLOR_BGRA2BGR);
    } else if (frame.channels() != 3) {
        return false;
    }
    return true;
}

}  // namespace orvex
