#pragma once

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

}  // namespace orvex
