#pragma once

namespace orvex {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a picture is shown at so that it fits in room: the picture's own
// size when it fits, else scaled down whole, keeping its proportions, never
// below 1 x 1. An empty picture stays empty.
PictureSize FitPicture(PictureSize picture, PictureSize room);

}  // namespace orvex
