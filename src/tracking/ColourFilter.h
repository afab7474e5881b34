#pragma once

#include <array>

#include <opencv2/core.hpp>

#include "settings/SettingsFile.h"

namespace orvex {

// Picks out the pixels near a target colour: after the picture is ANDed with
// the colour channel by channel, a pixel within 40 of the colour in every
// channel turns white and every other pixel turns into its grey value
// trunc(0.299 r + 0.587 g + 0.114 b), at most 100.
//
// Built from whole-picture operations on the colour planes; the scratch
// pictures persist between calls and are reallocated only when the picture
// size changes.
class ColourFilter {
public:
    // source: 8-bit BGR. destination gets source's size and type; it may be
    // source itself.
    void Apply(const cv::Mat& source, cv::Mat& destination, const FilterColour& colour);

    // The last Apply's result as one grey plane (every channel of destination
    // holds it), so a caller wanting grey need not convert destination back.
    const cv::Mat& Grey() const { return grey; }

private:
    void Prepare(const cv::Size& size, const FilterColour& colour);
    // Fills nearMask. Returns false when no pixel can be near; sets
    // everywhere (and leaves nearMask alone) when every pixel is.
    bool MarkNear(bool& everywhere);
    void ComputeGrey();

    std::array<cv::Mat, 3> planes;        // blue, green, red of the ANDed picture
    std::array<cv::Mat, 3> channelMasks;  // the filter colour's byte, one plane per channel
    FilterColour maskColour;
    cv::Vec3b colourBytes;
    cv::Mat nearMask;  // 255 where the ANDed pixel is near the filter colour
    cv::Mat channelNear;
    cv::Mat grey;
    cv::Mat greySum;  // single-precision weighted sum when three planes are used
};

// The same filter as a plain loop over the pixels; the yardstick for tests and
// the benchmark.
void ApplyColourFilterReference(const cv::Mat& source, cv::Mat& destination,
                                const FilterColour& colour);

}  // namespace orvex
