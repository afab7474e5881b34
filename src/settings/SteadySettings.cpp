/*
 * Pulls every field of a SteadySettings into its range: the two 1-euro parameters of each axis,
 * then the note hysteresis and the quadrant margin.
 */
#include "settings/SteadySettings.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

// Clamping alone would let a NaN through, because every comparison with it is false; a non-finite
// value gets fallback instead.
double Within(double value, double low, double high, double fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

SteadySettings Clamped(const SteadySettings& settings) {
    const SteadySettings defaults;
    SteadySettings result = settings;
    // The fallback comes from a freshly built SteadySettings, at the same axis index as the value
    // being checked.
    for (std::size_t axis = 0; axis < result.axes.size(); ++axis) {
        OneEuroParameters& parameters = result.axes[axis];
        parameters.minCutoff =
            Within(parameters.minCutoff, SteadySettings::lowestMinCutoff,
                   SteadySettings::highestMinCutoff, defaults.axes[axis].minCutoff);
        parameters.beta =
            Within(parameters.beta, 0.0, SteadySettings::highestBeta, defaults.axes[axis].beta);
    }
    // A negative margin or hysteresis becomes 0.
    result.noteHysteresis = std::clamp(result.noteHysteresis, 0, SteadySettings::highestHysteresis);
    result.quadrantMargin = std::clamp(result.quadrantMargin, 0, SteadySettings::highestMargin);
    return result;
}

}  // namespace orvex
