/*
 * Scales a picture size down to fit a room while keeping its proportions.
 */
#include "ui/PictureFit.h"

#include <algorithm>
#include <cmath>

namespace orvex {

PictureSize FitPicture(PictureSize picture, PictureSize room) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    if (picture.width <= room.width && picture.height <= room.height) return picture;
    // For example, 640 x 480 in a 320 x 320 room gives scales 0.5 and 0.667, so 0.5 wins and the
    // result is 320 x 240. A room side below 1 counts as 1.
    const double scale = std::min(static_cast<double>(std::max(room.width, 1)) / picture.width,
                                  static_cast<double>(std::max(room.height, 1)) / picture.height);
    return {std::max(1, static_cast<int>(std::floor(picture.width * scale))),
            std::max(1, static_cast<int>(std::floor(picture.height * scale)))};
}

}  // namespace orvex
