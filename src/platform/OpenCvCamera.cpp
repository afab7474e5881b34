#include "platform/OpenCvCamera.h"

#include <utility>

#include "platform/BgrFrame.h"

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
    return ToBgr(frame);
}

int OpenCvCamera::Width() const { return static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH)); }

int OpenCvCamera::Height() const {
    return static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT));
}

}  // namespace orvex
