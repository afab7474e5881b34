/*
 * Filters one value per call, keeping the last filtered value, its filtered speed and the last
 * timestamp; the rate comes from successive timestamps and returns to the nominal rate on Reset.
 */
#include "smoothing/OneEuroFilter.h"

#include <cmath>
#include <numbers>

namespace orvex {

namespace {

// A zero, negative or non-finite rate would spoil the period in Alpha, so it becomes 30.
double UsableRate(double rate) { return std::isfinite(rate) && rate > 0 ? rate : 30.0; }

}  // namespace

OneEuroFilter::OneEuroFilter(double nominalRate)
    : nominalRate(UsableRate(nominalRate)), rate(this->nominalRate) {}

void OneEuroFilter::Reset() {
    rate = nominalRate;
    hasValue = false;
    hasTime = false;
    lastTime = 0;
    filtered = 0;
    filteredSpeed = 0;
}

void OneEuroFilter::Reset(double newNominalRate) {
    nominalRate = UsableRate(newNominalRate);
    Reset();
}

// Works out to 1 / (1 + tau * rate): at a 1 Hz cutoff and 30 samples per second, tau is 0.159 and
// alpha about 0.173.
double OneEuroFilter::Alpha(double cutoff) const {
    const double tau = 1.0 / (2.0 * std::numbers::pi * cutoff);
    const double period = 1.0 / rate;
    return 1.0 / (1.0 + tau / period);
}

double OneEuroFilter::Filter(double value, double time, const OneEuroParameters& parameters) {
    // Returning before the time is read keeps a bad sample from moving lastTime or the rate.
    if (!std::isfinite(value)) return hasValue ? filtered : value;
    if (std::isfinite(time)) {
        if (hasTime && time > lastTime) rate = 1.0 / (time - lastTime);
        lastTime = time;
        hasTime = true;
    }
    if (!hasValue) {
        // The speed's filter starts at 0 as well, as its first sample.
        hasValue = true;
        filtered = value;
        filteredSpeed = 0;
        return filtered;
    }
    // The speed is taken against the last filtered value, not the last raw one.
    const double speed = (value - filtered) * rate;
    const double speedAlpha = Alpha(derivativeCutoff);
    filteredSpeed = speedAlpha * speed + (1.0 - speedAlpha) * filteredSpeed;
    // For example, minCutoff 0.5 and beta 0.02 at a filtered speed of 100 per second give a 2.5 Hz
    // cutoff.
    const double cutoff = parameters.minCutoff + parameters.beta * std::abs(filteredSpeed);
    const double alpha = Alpha(cutoff);
    filtered = alpha * value + (1.0 - alpha) * filtered;
    return filtered;
}

}  // namespace orvex
