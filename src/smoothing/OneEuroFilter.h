#pragma once

#include "settings/SmoothingSettings.h"

namespace orvex {

// The 1-euro filter (Casiez, Roussel and Vogel, CHI 2012) for one value, as
// its authors' reference implementation has it: a low-pass filter whose
// cutoff rises with the value's speed, so that a still value loses its
// jitter and a fast one keeps up.
class OneEuroFilter {
public:
    // The cutoff of the speed's own low-pass filter.
    static constexpr double derivativeCutoff = 1.0;

    // nominalRate: samples per second until two timestamps give a rate;
    // one that is not a positive number counts as 30.
    explicit OneEuroFilter(double nominalRate = 30.0);

    // The filtered value of sample value taken at time seconds. The first
    // sample after a reset passes unchanged. A time equal to or before the
    // previous one keeps the previous rate. A value that is not finite
    // changes nothing and gives the last filtered value (itself when there is
    // none); a time that is not finite keeps the rate.
    double Filter(double value, double time, const OneEuroParameters& parameters);

    // Forgets every sample; the rate goes back to the nominal one.
    void Reset();
    // Reset with another nominal rate.
    void Reset(double nominalRate);

    bool HasValue() const { return hasValue; }
    double Rate() const { return rate; }

private:
    // The smoothing factor of a first-order low-pass filter at cutoff Hz
    // sampled at the current rate.
    double Alpha(double cutoff) const;

    double nominalRate;
    double rate;
    bool hasValue = false;
    bool hasTime = false;
    double lastTime = 0;
    double filtered = 0;
    double filteredSpeed = 0;
};

}  // namespace orvex
