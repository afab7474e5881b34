#pragma once

#include "settings/Ranges.h"
#include "settings/SettingsFile.h"

namespace orvex {

// Everything one frame's image work depends on, taken as one snapshot at the
// start of the frame so a GUI edit never lands half-way through it.
struct FrameSettings {
    bool filterImage = false;
    FilterColour filterColour;
    int threshold = 224;
    bool invertImage = true;
    bool showThresholdImage = false;
    int regionCount = 1;
    int objectCount = 1;
    Ranges ranges;
    bool zIsAllBlack = false;
};

}  // namespace orvex
