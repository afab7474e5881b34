#pragma once

#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace orvex {

// A source of frames: the real camera or, in tests, a synthetic one.
class Camera {
public:
    virtual ~Camera() = default;
    // The next frame, 8-bit BGR, top row first; false when none is ready.
    virtual bool Read(cv::Mat& frame) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Lists the cameras by name and opens one by its position in the list.
class CameraProvider {
public:
    virtual ~CameraProvider() = default;
    virtual std::vector<std::string> ListCameras() = 0;
    virtual std::unique_ptr<Camera> Open(int index) = 0;
};

}  // namespace orvex
