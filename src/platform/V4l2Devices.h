#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvex {

// A video capture device: N of /dev/videoN and the name the driver gives it.
struct VideoInput {
    int deviceNumber = 0;
    std::string name;
    bool operator==(const VideoInput&) const = default;
};

// The V4L2 devices in deviceDirectory that can capture video, ordered by
// device number. Metadata and output nodes are left out, so every entry is
// a picture source. Nothing found gives an empty list.
std::vector<VideoInput> EnumerateVideoInputs(const std::string& deviceDirectory = "/dev");

// The capture device at path (a /dev/videoN node or a link to one, such as
// /dev/v4l/by-id/...): its number and name; nothing for anything else.
std::optional<VideoInput> VideoInputAt(const std::string& path);

// The steadiest path of device deviceNumber: its link in byIdDirectory,
// which names the camera itself and so survives a re-plug into another port,
// else /dev/videoN.
std::string StableDevicePath(int deviceNumber, const std::string& byIdDirectory = "/dev/v4l/by-id");

}  // namespace orvex
