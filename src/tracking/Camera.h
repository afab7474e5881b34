#pragma once

#include <functional>
#include <limits>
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
    // When the frame the last Read gave was taken, in seconds on the source's
    // own clock (a camera's capture time, a video file's position); NaN when
    // the source does not tell, and the time of the read stands in.
    virtual double FrameTime() const { return std::numeric_limits<double>::quiet_NaN(); }
    // The frames per second the source promises; 0 when it does not say.
    virtual double NominalFrameRate() const { return 0; }
};

// Lists the cameras by name and opens one by its position in the list.
class CameraProvider {
public:
    virtual ~CameraProvider() = default;
    virtual std::vector<std::string> ListCameras() = 0;
    virtual std::unique_ptr<Camera> Open(int index) = 0;
    // The path to open entry index of the last list by again after it was
    // lost: the steadiest name the device has (a /dev/v4l/by-id link
    // survives a re-plug into another port). Empty when there is none; then
    // it is opened again by its place in the list.
    virtual std::string DevicePath(int /*index*/) { return {}; }
    // Opens the camera at a device path; nullptr when it does not open.
    virtual std::unique_ptr<Camera> OpenPath(const std::string& /*path*/) { return nullptr; }
};

// Opens the same source again after it was lost; nullptr while it is not back.
using CameraReopener = std::function<std::unique_ptr<Camera>()>;

}  // namespace orvex
