#pragma once

#include <array>
#include <vector>

#include "image/TrackedObject.h"

namespace orvex {

// Hysteresis at the borders of the four quadrants: an object enters a
// quadrant only when it is more than margin pixels inside it, and a quadrant
// stays occupied while an object is no more than margin pixels outside it.
// A hand held on a border thus keeps the quadrant it came from instead of
// flipping between two. Remembers which quadrants were occupied in the frame
// before.
class QuadrantMargin {
public:
    // Gives each object (centre in measures, same order) its quadrant 1..4
    // and removes the objects that belong to no quadrant: those in the band
    // along a border that came from no quadrant next to it.
    void Apply(std::vector<TrackedObject>& results, std::vector<ObjectMeasure>& measures, int width,
               int height, int margin);

    // Every quadrant empty.
    void Reset() { occupied.fill(false); }

private:
    std::array<bool, 4> occupied{};
};

}  // namespace orvex
