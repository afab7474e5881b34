#pragma once

#include "settings/ImageSettings.h"
#include "settings/Ranges.h"

namespace orvex {

// Everything one frame's image work depends on, taken as one snapshot at the
// start of the frame so a GUI edit never lands half-way through it.
struct FrameSettings : ImageSettings {
    int regionCount = 1;
    int objectCount = 1;
    Ranges ranges;
};

}  // namespace orvex
