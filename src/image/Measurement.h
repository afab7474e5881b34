#pragma once

#include <opencv2/core.hpp>

namespace orvex {

// Geometry and arithmetic that turn a found object into numbers, and the
// region outlines drawn with the same geometry. All functions are pure; the
// drawing ones write only into the picture they are given.

// Colours of the overlays (blue, green, red).
inline const cv::Scalar gridColour{0, 255, 0};
inline const cv::Scalar contourColour{0, 255, 0};
inline const cv::Scalar borderColour{0, 0, 0};
constexpr int lineThickness = 1;

// Centre of an upright bounding box: the middle column / row, the right (lower)
// one of the two middle ones for an even size.
cv::Point CentreOf(const cv::Rect& box);

// 1-based region of (x, y) in a width x height picture: 2 = left/right halves,
// 3 = vertical strips, 4 = quadrants clockwise from the top left; any other
// count is one region.
int RegionOf(int regionCount, int width, int height, int x, int y);

// A centre coordinate c in [0, size) mapped onto min..max (not clamped).
// A size of 0 or less gives min.
int MapToRange(int c, int size, int min, int max);

// Z from the object's area value (hundreds of polygon pixels).
int ZFromArea(double areaValue);

// Z from a black share 0..100: min at 0 %, exactly max at 100 % (not clamped).
int ZFromBlackShare(int share, int min, int max);

// The minimum test comes first: below min gives min, otherwise above max gives
// max. With min > max a value not below min therefore becomes max.
int ClampToRange(int value, int min, int max);

// Percentage (truncated) of zero bytes among the pixels at least margin away
// from every edge of a one-byte-per-pixel mask. 0 when no pixel lies inside
// the margin.
int BlackShare(const cv::Mat& mask, int margin);

// Black outline around the picture and the region dividing lines.
void DrawRegionGrid(cv::Mat& picture, int regionCount);

// Outline of the region holding (x, y), moved inwards by marginX / marginY.
void DrawActiveRegion(cv::Mat& picture, int regionCount, int x, int y, int marginX, int marginY);

}  // namespace orvex
