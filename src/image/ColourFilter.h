#pragma once

#include <opencv2/core.hpp>

#include "settings/SettingsFile.h"

namespace orvex {

// Picks out the pixels near a target colour: after the picture is ANDed with
// the colour channel by channel, a pixel within 40 of the colour in every
// channel turns white and every other pixel turns into its grey value
// trunc(0.299 r + 0.587 g + 0.114 b), at most 100.
//
// One pass per row writes the filtered picture and its grey plane together,
// with the best vector kernel the processor runs; the grey plane persists
// between calls and is reallocated only when the picture size changes.
class ColourFilter {
public:
    // source: 8-bit BGR. destination gets source's size and type; it may be
    // source itself.
    void Apply(const cv::Mat& source, cv::Mat& destination, const FilterColour& colour);

    // The last Apply's result as one grey plane (every channel of destination
    // holds it), so a caller wanting grey need not convert destination back.
    const cv::Mat& Grey() const { return grey; }

private:
    cv::Mat grey;
};

}  // namespace orvex
