/*
 * Brings a SmoothingSettings into the ranges the filters accept, axis by axis, then clamps the two
 * integer fields.
 */
#include "settings/SmoothingSettings.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

double Within(double value, double low, double high, double fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

SmoothingSettings Clamped(const SmoothingSettings& settings) {
    const SmoothingSettings defaults;
    SmoothingSettings result = settings;
    // Each axis falls back to its own default, so a bad Z beta becomes 0.1, not X's 0.02.
    for (std::size_t axis = 0; axis < result.axes.size(); ++axis) {
        OneEuroParameters& parameters = result.axes[axis];
        parameters.minCutoff =
            Within(parameters.minCutoff, SmoothingSettings::lowestMinCutoff,
                   SmoothingSettings::highestMinCutoff, defaults.axes[axis].minCutoff);
        parameters.beta =
            Within(parameters.beta, 0.0, SmoothingSettings::highestBeta, defaults.axes[axis].beta);
    }
    // Integers cannot be NaN, so clamping is enough: a hysteresis of -3 becomes 0 and one of 12
    // becomes 8.
    result.noteHysteresis =
        std::clamp(result.noteHysteresis, 0, SmoothingSettings::highestHysteresis);
    result.quadrantMargin = std::clamp(result.quadrantMargin, 0, SmoothingSettings::highestMargin);
    return result;
}

}  // namespace orvex
