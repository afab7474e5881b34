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

// What was measured of an accepted object before it was mapped onto the axis
// ranges and rounded: for stages that want more than MIDI's steps
// (smoothing, outputs of full precision).
struct ObjectMeasure {
    double centreX = 0;  // pixels, the bounding box's centre
    double centreY = 0;
    // The area value (hundreds of polygon pixels), or with Z Is All Black the
    // black share in per cent.
    double zValue = 0;
    bool zIsBlackShare = false;
    // The bounding box's size in pixels.
    double boxWidth = 0;
    double boxHeight = 0;
    bool operator==(const ObjectMeasure&) const = default;
};

}  // namespace orvex
