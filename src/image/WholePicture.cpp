#include "image/WholePicture.h"

namespace orvex {

namespace {
// The mask's frame and the polygon's corners keep even a background that
// fills the picture a little short of it.
constexpr double nearlyWhole = 0.9;
}  // namespace

bool CoversNearlyWholePicture(const ObjectMeasure& object, int width, int height) {
    if (object.zIsBlackShare) return object.zValue >= nearlyWhole * 100.0;
    const double pictureArea = static_cast<double>(width) * height;
    // zValue counts hundreds of pixels.
    return pictureArea > 0 && object.zValue * 100.0 >= nearlyWhole * pictureArea;
}

}  // namespace orvex
