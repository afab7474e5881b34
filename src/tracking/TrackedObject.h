#pragma once

namespace orvex {

// One entry of a frame's result list; z == -1 marks a region with no object.
struct TrackedObject {
    int region = 1;
    int x = 0;
    int y = 0;
    int z = 0;
    bool operator==(const TrackedObject&) const = default;
};

}  // namespace orvex
