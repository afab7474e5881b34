#include "platform/OpenCvCamera.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/BgrFrame.h"

namespace orvex {

OpenCvCamera::OpenCvCamera(cv::VideoCapture capture)
    : capture(std::move(capture)), frameTime(std::numeric_limits<double>::quiet_NaN()) {
    try {
        nominalFrameRate = this->capture.get(cv::CAP_PROP_FPS);
    } catch (const cv::Exception&) {
    }
}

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
        // The V4L2 back end gives the buffer's time stamp in milliseconds;
        // 0 or less means it has none.
        const double milliseconds = capture.get(cv::CAP_PROP_POS_MSEC);
        frameTime = std::isfinite(milliseconds) && milliseconds > 0
                        ? milliseconds / 1000.0
                        : std::numeric_limits<double>::quiet_NaN();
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
