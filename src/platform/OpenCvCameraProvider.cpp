/*
 * Lists V4L2 inputs and opens them by list index or by path. The list from the latest ListCameras
 * is kept under the mutex, so an index means the entry the caller was shown. Open enumerates once
 * if nothing was listed yet, but DevicePath does not. Device opening and path lookup run outside
 * the lock.
 */
#include "platform/OpenCvCameraProvider.h"

#include <utility>

#include "platform/OpenCvCamera.h"

namespace orvex {

OpenCvCameraProvider::OpenCvCameraProvider(std::string deviceDirectory)
    : deviceDirectory(std::move(deviceDirectory)) {}

std::vector<std::string> OpenCvCameraProvider::ListCameras() {
    // The scan runs before the lock is taken, so a slow enumeration never holds up Open or
    // DevicePath.
    std::vector<VideoInput> found = EnumerateVideoInputs(deviceDirectory);
    std::vector<std::string> names;
    for (const VideoInput& input : found) {
        names.push_back(input.name);
    }
    std::lock_guard lock(mutex);
    inputs = std::move(found);
    listed = true;
    return names;
}

std::unique_ptr<Camera> OpenCvCameraProvider::Open(int index) {
    int deviceNumber = -1;
    {
        std::lock_guard lock(mutex);
        if (!listed) {
            inputs = EnumerateVideoInputs(deviceDirectory);
            listed = true;
        }
        // A negative index or one past the list gives nullptr.
        if (index < 0 || index >= static_cast<int>(inputs.size())) {
            return nullptr;
        }
        deviceNumber = inputs[index].deviceNumber;
    }
    return OpenCvCamera::Open(deviceNumber, cv::CAP_V4L2);
}

std::string OpenCvCameraProvider::DevicePath(int index) {
    int deviceNumber = -1;
    {
        std::lock_guard lock(mutex);
        // Before any listing inputs is empty, so every index gives "".
        if (index < 0 || index >= static_cast<int>(inputs.size())) return {};
        deviceNumber = inputs[static_cast<std::size_t>(index)].deviceNumber;
    }
    return StableDevicePath(deviceNumber);
}

std::unique_ptr<Camera> OpenCvCameraProvider::OpenPath(const std::string& path) {
    // The link is followed anew on every open: after a re-plug it may name
    // another node.
    const std::optional<VideoInput> input = VideoInputAt(path);
    if (!input) return nullptr;
    return OpenCvCamera::Open(input->deviceNumber, cv::CAP_V4L2);
}

}  // namespace orvex
