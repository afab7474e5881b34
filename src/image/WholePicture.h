#pragma once

#include "image/TrackedObject.h"

namespace orvex {

// Whether the one object found takes nearly the whole picture: what a dark
// object before a light background gives when the picture is taken as bright
// objects on dark (the background becomes the object). Worth a hint, since
// the values then stand still at the middle and the full size.
bool CoversNearlyWholePicture(const ObjectMeasure& object, int width, int height);

}  // namespace orvex
