#include "platform/OpenCvCamera.h"

#include <utility>

#include <opencv2/imgproc.hpp>

namespace orvex {

OpenCvCamera::OpenCvCamera(cv::VideoCapture capture) : capture(std::move(capture)) {}

std::unique_ptr<OpenCvCamera> OpenCvCamera::Open(int deviceNumber, int api) {
    cv::VideoCapture capture;
    try {
        if (!capture.open(deviceNumber, api)) {
            return nullptr;
        }
    } catch (const cv::Exception&) {
        return nullptr;
    }
    return std::make_unique<OpenCvCamera>(std::move(capture));
}

bool OpenCvCamera::Read(cv::Mat& frame) {
    try {
        if (!capture.read(frame) || frame.empty()) {
            return false;
        }
    } catch (const cv::Exception&) {
        return false;
    }
    // Callers count on 8-bit BGR whatever the device hands over.
    if (frame.depth() != CV_8U) {
        return false;
    }
    if (frame.channels() == 1) {
        cv::cvtColor(frame, frame, cv::COLOR_GRAY2BGR);
    } else if (frame.channels() == 4) {
        cv::cvtColor(frame, frame, cv::COLOR_BGRA2BGR);
    } else if (frame.channels() != 3) {
        return false;
    }
    return true;
}

int OpenCvCamera::Width() const { return static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH)); }

int OpenCvCamera::Height() const {
    return static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT));
}

}  // namespace orvex
