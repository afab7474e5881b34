#pragma once

#include <array>
#include <vector>

#include "image/FrameSettings.h"
#include "image/TrackedObject.h"
#include "settings/SmoothingSettings.h"
#include "smoothing/OneEuroFilter.h"
#include "smoothing/QuadrantMargin.h"

namespace orvex {

// Steadies one frame's objects with what the frames before left: the
// quadrant margin first, then a 1-euro filter per axis for each region's
// objects (the first, second ... object of a region keeps its own filters),
// and the smoothed values mapped and rounded as the image work maps and
// rounds the measured ones. A region that has lost its object forgets its
// filters.
class SmoothingStage {
public:
    // True when settings ask for any of this stage's work with this frame's
    // settings (the margin only divides four regions).
    static bool Wanted(const SmoothingSettings& settings, const FrameSettings& frameSettings);

    // results and measures: one frame's objects and their measured values,
    // same order. Leaves in results the smoothed objects; Measures() then
    // holds their values before mapping, same order. time: when the frame was
    // taken, in seconds.
    void Apply(std::vector<TrackedObject>& results, const std::vector<ObjectMeasure>& measures,
               double time, const SmoothingSettings& settings, const FrameSettings& frameSettings,
               int width, int height);

    const std::vector<ObjectMeasure>& Measures() const { return smoothed; }

    // Forgets every object and quadrant. nominalRate: the source's frames
    // per second, the filters' rate until timestamps give one.
    void Reset(double nominalRate);

private:
    struct Track {
        int region = 0;
        int ordinal = 0;  // the how-manieth object of its region in a frame
        bool seen = false;
        std::array<OneEuroFilter, 3> filters;
    };

    Track& TrackOf(int region, int ordinal);

    double nominalRate = 30.0;
    std::vector<Track> tracks;
    QuadrantMargin quadrantMargin;
    std::vector<ObjectMeasure> smoothed;
};

// The object's axis values from its (possibly smoothed) measure, mapped onto
// the ranges and rounded exactly as the image work does it.
TrackedObject MapMeasure(int region, const ObjectMeasure& measure,
                         const FrameSettings& frameSettings, int width, int height);

}  // namespace orvex
