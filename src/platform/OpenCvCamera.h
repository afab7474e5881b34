#pragma once

#include <memory>

#include <opencv2/videoio.hpp>

#include "tracking/Camera.h"

namespace orvex {

// A camera read through OpenCV's capture. A read of a V4L2 device that stops
// answering returns false once OpenCV's select() on it times out (10 s unless
// OPENCV_VIDEOIO_V4L_SELECT_TIMEOUT says otherwise); the capture has no other
// read time-out. Until then the read holds only the camera's reader, never
// the worker.
class OpenCvCamera : public Camera {
public:
    // Takes over an opened capture.
    explicit OpenCvCamera(cv::VideoCapture capture);

    // Opens device deviceNumber (N of /dev/videoN with the V4L2 back end);
    // nullptr when it does not open.
    static std::unique_ptr<OpenCvCamera> Open(int deviceNumber, int api = cv::CAP_V4L2);

    bool Read(cv::Mat& frame) override;
    int Width() const override;
    int Height() const override;
    // The driver's capture time of the frame; NaN when it gives none.
    double FrameTime() const override { return frameTime; }
    double NominalFrameRate() const override { return nominalFrameRate; }

private:
    cv::VideoCapture capture;
    double frameTime;
    double nominalFrameRate = 0;
};

}  // namespace orvex
