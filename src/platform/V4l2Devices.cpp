#include "platform/V4l2Devices.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace orvex {

namespace {

// N for a file name "videoN", nothing for any other name.
std::optional<int> DeviceNumber(const std::string& fileName) {
    const std::string prefix = "video";
    if (fileName.size() <= prefix.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
        fileName.size() > prefix.size() + 6) {
        return std::nullopt;
    }
    int number = 0;
    for (std::size_t i = prefix.size(); i < fileName.size(); ++i) {
        if (fileName[i] < '0' || fileName[i] > '9') {
            return std::nullopt;
        }
        number = number * 10 + (fileName[i] - '0');
    }
    return number;
}

int QueryCapabilities(int descriptor, v4l2_capability& capability) {
    int result;
    do {
        result = ::ioctl(descriptor, VIDIOC_QUERYCAP, &capability);
    } while (result == -1 && errno == EINTR);
    return result;
}

// The capture device's name, or nothing when path is no video capture node.
std::optional<std::string> CaptureDeviceName(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) {
        return std::nullopt;
    }
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    v4l2_capability capability{};
    const int result = QueryCapabilities(descriptor, capability);
    ::close(descriptor);
    if (result != 0) {
        return std::nullopt;
    }
    // device_caps describes this node; capabilities covers the whole device.
    const std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS)
                                   ? capability.device_caps
                                   : capability.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) {
        return std::nullopt;
    }
    const char* card = reinterpret_cast<const char*>(capability.card);
    return std::string(card, ::strnlen(card, sizeof capability.card));
}

}  // namespace

std::vector<VideoInput> EnumerateVideoInputs(const std::string& deviceDirectory) {
    std::vector<VideoInput> inputs;
    std::error_code error;
    // Every step reports through error instead of throwing: a read error
    // ends the list with the devices found so far.
    for (std::filesystem::directory_iterator it(deviceDirectory, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::optional<int> number = DeviceNumber(entry.path().filename().string());
        if (!number) {
            continue;
        }
        if (std::optional<std::string> name = CaptureDeviceName(entry.path().string())) {
            inputs.push_back({*number, std::move(*name)});
        }
    }
    std::sort(inputs.begin(), inputs.end(), [](const VideoInput& a, const VideoInput& b) {
        return a.deviceNumber < b.deviceNumber;
    });
    return inputs;
}

std::optional<VideoInput> VideoInputAt(const std::string& path) {
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(path, error);
    if (error) return std::nullopt;
    const std::optional<int> number = DeviceNumber(device.filename().string());
    if (!number) return std::nullopt;
    std::optional<std::string> name = CaptureDeviceName(device.string());
    if (!name) return std::nullopt;
    return VideoInput{*number, std::move(*name)};
}

std::string StableDevicePath(int deviceNumber, const std::string& byIdDirectory) {
    const std::string node = "/dev/video" + std::to_string(deviceNumber);
    std::error_code error;
    std::vector<std::string> links;
    for (std::filesystem::directory_iterator it(byIdDirectory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code resolveError;
        const std::filesystem::path target = std::filesystem::canonical(it->path(), resolveError);
        if (!resolveError && target == node) links.push_back(it->path().string());
    }
    // A camera with several capture nodes has a link per node, "-index0"
    // for the first; sorting keeps the choice the same on every run.
    std::sort(links.begin(), links.end());
    return links.empty() ? node : links.front();
}

}  // namespace orvex
