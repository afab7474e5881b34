#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

#include "image/ColourFilter.h"
#include "image/ContourSearch.h"
#include "image/FrameSettings.h"
#include "image/TrackedObject.h"

namespace orvex {

// Whether a contour of the flat contour search borders a black area enclosed
// by white (a hole) rather than the outside of a white area.
bool IsHoleBorder(const std::vector<cv::Point>& contour);

// Paints the mask's two-pixel frame in `value`.
void PaintMaskFrame(cv::Mat& mask, std::uint8_t value);

// One frame's image work: camera frame + settings -> tracked objects and the
// annotated picture. Working pictures persist: the OpenCV calls writing them
// reallocate them only when the frame size changes.
class FrameProcessor {
public:
    // frame: 8-bit BGR camera frame, left as it is. Returns the accepted
    // objects in contour order, at most settings.objectCount.
    std::vector<TrackedObject> Process(const cv::Mat& frame, const FrameSettings& settings);

    // The annotated picture (BGR) shown and recorded, and the thresholded
    // mask; after the contour search only the mask's zero pattern is kept.
    const cv::Mat& Picture() const { return colourImage; }
    const cv::Mat& Mask() const { return contourSearch.Mask(); }
    // The last Process's measurements, one per returned object, same order.
    const std::vector<ObjectMeasure>& Measures() const { return measures; }

private:
    // Fills colourImage (unless the mask is shown instead) and maskImage.
    void MakePictureAndMask(const cv::Mat& frame, const FrameSettings& settings);

    cv::Mat colourImage;
    ColourFilter colourFilter;
    // Holds the mask, and searches it in place.
    ContourSearch contourSearch;
    // Reused between frames so the contour search keeps its capacity.
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Point> polygon;
    std::vector<ObjectMeasure> measures;
};

}  // namespace orvex
