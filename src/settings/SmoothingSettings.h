#pragma once

#include <array>

namespace orvex {

// How a mode smooths the values of a noisy camera before they become MIDI:
// the 1-euro filter of each axis, the hysteresis of the incremental mode's
// "Note Range" rows and the note mode's quadrant margin. Every field off by
// default, so that a mode that never used them plays as it always did.
struct OneEuroParameters {
    double minCutoff = 1.0;  // Hz, the cutoff while the value stands still
    double beta = 0.0;       // how fast the cutoff rises with the speed
    bool operator==(const OneEuroParameters&) const = default;
};

struct SmoothingSettings {
    static constexpr double lowestMinCutoff = 0.01;
    static constexpr double highestMinCutoff = 10.0;
    static constexpr double highestBeta = 10.0;
    static constexpr int highestHysteresis = 8;
    static constexpr int highestMargin = 40;

    bool smoothing = false;
    // X and Y in pixels, Z in the area value (hundreds of pixels) or the
    // black share in per cent, so each axis has a beta of its own scale.
    // The defaults were measured at 30 frames per second on a disc of 20
    // pixels' radius with soft edges and sensor noise (tests/support/
    // SmoothingRig.h): still beside a step border, X changed 26 times in 10 s
    // unsmoothed and never with these; crossing the picture at 200 pixels
    // per second it lagged 0.7 frames. Z, flipping 132 times in 10 s, held
    // still and lagged 0.9 frames behind a disc growing by 15 pixels of
    // radius per second.
    std::array<OneEuroParameters, 3> axes{
        OneEuroParameters{0.5, 0.02}, OneEuroParameters{0.5, 0.02}, OneEuroParameters{0.2, 0.1}};
    // Steps a "Note Range" value must move from the one that started the
    // held note before the note changes; 0 changes it at every step.
    int noteHysteresis = 0;
    // Pixels an object must be inside a quadrant to enter it, and may be
    // outside an occupied one and still hold it; 0 = the plain quadrants.
    int quadrantMargin = 0;

    bool operator==(const SmoothingSettings&) const = default;
};

// Every value within its range; a value that is no number takes its default.
SmoothingSettings Clamped(const SmoothingSettings& settings);

}  // namespace orvex
