#pragma once

namespace orvex {

struct FilterColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const FilterColour&) const = default;
};

// The image-processing switches the settings file keeps between runs and
// every frame's image work reads. The initial values here are the program's
// defaults, written nowhere else.
struct ImageSettings {
    bool showThresholdImage = false;
    int threshold = 224;
    bool invertImage = true;
    bool filterImage = false;
    bool zIsAllBlack = false;
    FilterColour filterColour;
    bool operator==(const ImageSettings&) const = default;
};

}  // namespace orvex
