#include "image/FrameProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <opencv2/imgproc.hpp>

#include "image/Measurement.h"
#include "image/PixelKernels.h"

namespace orvex {

namespace {

constexpr double approximationAccuracy = 0.02;  // of the contour's closed perimeter
constexpr double minimumAreaValue = 0.5;        // hundreds of pixels: more than 50 pixels
constexpr int blackShareMargin = 2;             // the mask's painted frame
constexpr int centreRadius = 2;

// False when the polygon approximating the contour cannot enclose more than
// `pixels`, so the approximation and its area need not be computed (camera
// noise makes many such specks on every frame). The polygon's corners are
// points of the contour, so it lies within their bounding box; a closed
// polygon of n corners winds less than n / 2 times around any point, so its
// area is less than n / 2 times the box's.
bool MayEncloseMoreThan(const std::vector<cv::Point>& contour, double pixels) {
    if (contour.empty()) return false;
    int left = contour.front().x;
    int right = left;
    int top = contour.front().y;
    int bottom = top;
    for (const cv::Point& point : contour) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    const double boxArea = static_cast<double>(right - left) * (bottom - top);
    return static_cast<double>(contour.size()) * boxArea / 2 > pixels;
}

int MinOf(const Ranges& ranges, Axis axis) { return ranges[2 * axis]; }
int MaxOf(const Ranges& ranges, Axis axis) { return ranges[2 * axis + 1]; }

}  // namespace

// A two-pixel frame: black joins every black area touching the edge to the
// outside; white (when inverted) encloses them so they become objects too.
// These are the pixels of the two one-pixel rectangle outlines
// (0, 0)-(W-1, H-1) and (1, 1)-(W-2, H-2), also for pictures narrower or
// lower than four pixels.
void PaintMaskFrame(cv::Mat& mask, std::uint8_t value) {
    CV_Assert(mask.type() == CV_8UC1);
    const int width = mask.cols;
    const int height = mask.rows;
    const int edge = std::min(2, width);
    for (int row = 0; row < height; ++row) {
        std::uint8_t* bytes = mask.ptr<std::uint8_t>(row);
        if (row < 2 || row >= height - 2) {
            std::memset(bytes, value, static_cast<std::size_t>(width));
        } else {
            // Two bytes at each end (fewer in a narrower picture): set
            // directly rather than through a library call per row.
            for (int i = 0; i < edge; ++i) bytes[i] = bytes[width - 1 - i] = value;
        }
    }
}

// The contour search traces the border of a black area enclosed by white in
// the opposite sense to the outer border of a white area, so a hole border's
// signed area is positive; an outer border's is negative, or zero for a line.
// (The flat search keeps the search's own order, which a two-level search
// would regroup by white area.)
bool IsHoleBorder(const std::vector<cv::Point>& contour) {
    return cv::contourArea(contour, true) > 0;
}

void FrameProcessor::MakePictureAndMask(const cv::Mat& frame, const FrameSettings& settings) {
    const cv::Size size = frame.size();
    cv::Mat& maskImage = contourSearch.Mask(size);
    if (settings.filterImage) {
        colourFilter.Apply(frame, colourImage, settings.filterColour);
        // The filtered picture is grey already; its grey plane gives the same
        // values as converting the picture back. Grey values from `threshold`
        // up are the bright ones.
        const int type = settings.invertImage ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY;
        cv::threshold(colourFilter.Grey(), maskImage, settings.threshold - 1, 255, type);
    } else {
        // One pass over the frame copies it and writes the mask; when the
        // mask replaces the picture anyway, the copy is left out.
        colourImage.create(size, CV_8UC3);
        const bool copy = !settings.showThresholdImage;
        const kernels::ThresholdRule rule{std::clamp(settings.threshold, 0, 256),
                                          settings.invertImage};
        const kernels::GreyThresholdRow maskRow = kernels::GreyThresholdRowFor(ActiveSimdLevel());
        for (int row = 0; row < size.height; ++row) {
            maskRow(frame.ptr<std::uint8_t>(row),
                    copy ? colourImage.ptr<std::uint8_t>(row) : nullptr,
                    maskImage.ptr<std::uint8_t>(row), size.width, rule);
        }
    }
    PaintMaskFrame(maskImage, settings.invertImage ? 255 : 0);
}

std::vector<TrackedObject> FrameProcessor::Process(const cv::Mat& frame,
                                                   const FrameSettings& settings) {
    std::vector<TrackedObject> results;
    measures.clear();
    if (frame.empty()) return results;
    CV_Assert(frame.type() == CV_8UC3);

    MakePictureAndMask(frame, settings);
    const cv::Mat& maskImage = contourSearch.Mask();
    if (settings.showThresholdImage) cv::cvtColor(maskImage, colourImage, cv::COLOR_GRAY2BGR);
    DrawRegionGrid(colourImage, settings.regionCount);

    const int width = colourImage.cols;
    const int height = colourImage.rows;
    const Ranges& ranges = settings.ranges;
    contourSearch.Find(contours);
    for (int index = 0; index < static_cast<int>(contours.size()); ++index) {
        const std::vector<cv::Point>& contour = contours[static_cast<std::size_t>(index)];
        if (!IsHoleBorder(contour) || !MayEncloseMoreThan(contour, 100 * minimumAreaValue)) {
            continue;
        }
        cv::approxPolyDP(contour, polygon, approximationAccuracy * cv::arcLength(contour, true),
                         true);
        const double areaValue = std::abs(cv::contourArea(polygon)) / 100.0;
        if (!(areaValue > minimumAreaValue)) continue;

        const cv::Rect box = cv::boundingRect(polygon);
        const cv::Point centre = CentreOf(box);
        const int region = RegionOf(settings.regionCount, width, height, centre.x, centre.y);

        // Only hole borders get here, so the contour takes the hole colour.
        cv::drawContours(colourImage, contours, index, contourColour, lineThickness, cv::LINE_8);
        DrawActiveRegion(colourImage, settings.regionCount, centre.x, centre.y, 0, 0);
        cv::circle(colourImage, centre, centreRadius, contourColour, cv::FILLED, cv::LINE_8);

        const int x =
            ClampToRange(MapToRange(centre.x, width, MinOf(ranges, AxisX), MaxOf(ranges, AxisX)),
                         MinOf(ranges, AxisX), MaxOf(ranges, AxisX));
        const int y =
            ClampToRange(MapToRange(centre.y, height, MinOf(ranges, AxisY), MaxOf(ranges, AxisY)),
                         MinOf(ranges, AxisY), MaxOf(ranges, AxisY));
        const bool blackShare = settings.zIsAllBlack && settings.objectCount == 1;
        const int share = blackShare ? BlackShare(maskImage, blackShareMargin) : 0;
        const int rawZ = blackShare
                             ? ZFromBlackShare(share, MinOf(ranges, AxisZ), MaxOf(ranges, AxisZ))
                             : ZFromArea(areaValue);
        const int z = ClampToRange(rawZ, MinOf(ranges, AxisZ), MaxOf(ranges, AxisZ));
        results.push_back({region, x, y, z});
        measures.push_back({box.x + box.width * 0.5, box.y + box.height * 0.5,
                            blackShare ? static_cast<double>(share) : areaValue, blackShare,
                            static_cast<double>(box.width), static_cast<double>(box.height)});
        if (static_cast<int>(results.size()) >= settings.objectCount) break;
    }
    return results;
}

}  // namespace orvex
