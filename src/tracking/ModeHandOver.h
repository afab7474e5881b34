#pragma once

#include <array>
#include <functional>
#include <vector>

#include "image/TrackedObject.h"

namespace orvex {

// Per region number (1..12), the last z handed to the mode; -1 = empty.
using LastZ = std::array<int, 13>;
LastZ FreshLastZ();

using ProcessCall = std::function<void(int region, int x, int y, int z)>;

// Hands a frame's results to the mode. With outputMidi the empty regions are
// appended to results (increasing order) and lastZ suppresses repeated
// "empty" calls; without it every detected object is reported as empty.
void HandOverToMode(std::vector<TrackedObject>& results, int regionCount, bool outputMidi,
                    LastZ& lastZ, const ProcessCall& process);

struct AxisValues {
    int x = 0;
    int y = 0;
    int z = -1;
    bool operator==(const AxisValues&) const = default;
};

// The values the X, Y and Z panels show after a frame.
AxisValues AxisPanelValues(const std::vector<TrackedObject>& results, int objectCount,
                           int acceptedCount);

}  // namespace orvex
