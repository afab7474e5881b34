#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/V4l2Devices.h"
#include "tracking/Camera.h"

namespace orvex {

// The machine's V4L2 cameras. Open(i) opens the device that entry i of the
// last ListCameras() named, so a name and its device always belong together.
class OpenCvCameraProvider : public CameraProvider {
public:
    explicit OpenCvCameraProvider(std::string deviceDirectory = "/dev");

    std::vector<std::string> ListCameras() override;
    // nullptr for an index outside the list or a device that does not open.
    std::unique_ptr<Camera> Open(int index) override;
    std::string DevicePath(int index) override;
    // nullptr for a path that is no capture device or does not open.
    std::unique_ptr<Camera> OpenPath(const std::string& path) override;

private:
    const std::string deviceDirectory;
    std::mutex mutex;
    bool listed = false;
    std::vector<VideoInput> inputs;
};

}  // namespace orvex
