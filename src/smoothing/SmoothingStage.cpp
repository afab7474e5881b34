#include "smoothing/SmoothingStage.h"

#include <algorithm>
#include <cmath>

#include "image/Measurement.h"

namespace orvex {

namespace {

// The image work measures the centre on whole pixels: a smoothed centre
// goes back to the pixel it lies on, inside the picture.
int PixelOf(double centre, int size) {
    return std::clamp(static_cast<int>(std::floor(centre)), 0, std::max(size - 1, 0));
}

}  // namespace

bool SmoothingStage::Wanted(const SmoothingSettings& settings, const FrameSettings& frameSettings) {
    return settings.smoothing || (settings.quadrantMargin > 0 && frameSettings.regionCount == 4);
}

void SmoothingStage::Reset(double rate) {
    nominalRate = rate;
    tracks.clear();
    quadrantMargin.Reset();
    smoothed.clear();
}

SmoothingStage::Track& SmoothingStage::TrackOf(int region, int ordinal) {
    for (Track& track : tracks) {
        if (track.region == region && track.ordinal == ordinal) return track;
    }
    Track& track = tracks.emplace_back();
    track.region = region;
    track.ordinal = ordinal;
    for (OneEuroFilter& filter : track.filters) filter.Reset(nominalRate);
    return track;
}

void SmoothingStage::Apply(std::vector<TrackedObject>& results,
                           const std::vector<ObjectMeasure>& measures, double time,
                           const SmoothingSettings& settings, const FrameSettings& frameSettings,
                           int width, int height) {
    smoothed.assign(measures.begin(), measures.end());
    // One measure per object; a mismatch would pair values with the wrong
    // object, so the frame goes through as measured.
    if (smoothed.size() != results.size()) return;

    if (settings.quadrantMargin > 0 && frameSettings.regionCount == 4) {
        quadrantMargin.Apply(results, smoothed, width, height, settings.quadrantMargin);
    } else {
        quadrantMargin.Reset();
    }

    if (!settings.smoothing) {
        tracks.clear();
        return;
    }
    for (Track& track : tracks) track.seen = false;
    for (std::size_t index = 0; index < results.size(); ++index) {
        const int region = results[index].region;
        int ordinal = 0;
        for (std::size_t before = 0; before < index; ++before) {
            if (results[before].region == region) ++ordinal;
        }
        Track& track = TrackOf(region, ordinal);
        track.seen = true;
        ObjectMeasure& measure = smoothed[index];
        double* values[3] = {&measure.centreX, &measure.centreY, &measure.zValue};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            *values[axis] = track.filters[axis].Filter(*values[axis], time, settings.axes[axis]);
        }
        results[index] = MapMeasure(region, measure, frameSettings, width, height);
    }
    // A region whose object is gone starts afresh when one comes back.
    std::erase_if(tracks, [](const Track& track) { return !track.seen; });
}

TrackedObject MapMeasure(int region, const ObjectMeasure& measure,
                         const FrameSettings& frameSettings, int width, int height) {
    const Ranges& ranges = frameSettings.ranges;
    const auto axisValue = [&](Axis axis, double centre, int size) {
        const int min = ranges[2 * axis];
        const int max = ranges[2 * axis + 1];
        return ClampToRange(MapToRange(PixelOf(centre, size), size, min, max), min, max);
    };
    const int zMin = ranges[2 * AxisZ];
    const int zMax = ranges[2 * AxisZ + 1];
    // Measured Z values are whole per cent, or areas truncated to hundreds
    // of pixels.
    const int rawZ = measure.zIsBlackShare
                         ? ZFromBlackShare(static_cast<int>(measure.zValue), zMin, zMax)
                         : ZFromArea(measure.zValue);
    return {region, axisValue(AxisX, measure.centreX, width),
            axisValue(AxisY, measure.centreY, height), ClampToRange(rawZ, zMin, zMax)};
}

}  // namespace orvex
