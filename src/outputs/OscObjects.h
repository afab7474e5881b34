#pragma once

#include <vector>

#include "image/TrackedObject.h"
#include "settings/Ranges.h"

namespace orvex {

// One object of a frame as the OSC output sends it: the measured values
// before MIDI's rounding, each 0 to 1.
struct OscObject {
    int region = 1;
    // The centre over the X and Y ranges, which span the whole picture; Y
    // grows downward as on the screen.
    double x = 0;
    double y = 0;
    // The area value over the Z range, or the black share.
    double z = 0;
    // The bounding box and the area as shares of the picture, for blobs.
    double width = 0;
    double height = 0;
    double area = 0;
    bool operator==(const OscObject&) const = default;
};

// The frame's objects: results and measures in the same order (results may
// go on with entries of empty regions, which are no objects). width and
// height are the picture's.
std::vector<OscObject> NormaliseObjects(const std::vector<TrackedObject>& results,
                                        const std::vector<ObjectMeasure>& measures, int width,
                                        int height, const Ranges& ranges);

}  // namespace orvex
