/*
 * Scalar row kernels over packed 3-byte pixels whose bytes are taken as blue, green, red. The
 * vector kernels also call them to finish the pixels left over after their 16-pixel blocks. Each
 * call touches exactly `pixels` pixels, so a count of zero or less writes nothing.
 */
#include "image/PixelKernels.h"

namespace orvex::kernels {

namespace {

bool Near(int value, const ColourFilterRule& rule, int channel) {
    // The subtraction wraps in 8 bits, so the band can run past 255: with low 250 and span 10,
    // value 3 gives (3 - 250) mod 256 = 9 <= 10 and counts as near.
    return static_cast<std::uint8_t>(value - rule.low[channel]) <= rule.span[channel];
}

}  // namespace

void ColourFilterRowScalar(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey,
                           int pixels, const ColourFilterRule& rule) {
    for (int i = 0; i < pixels; ++i, in += 3, out += 3) {
        const int b = in[0] & rule.keep[0];
        const int g = in[1] & rule.keep[1];
        const int r = in[2] & rule.keep[2];
        int value = 255;
        // A pixel whose three kept channels are all in their bands becomes 255. Otherwise it gets
        // the weighted grey, capped at filterGreyLimit: r = g = b = 100 gives 100000 / 1000 = 100.
        if (!(rule.nearPossible && Near(b, rule, 0) && Near(g, rule, 1) && Near(r, rule, 2))) {
            value = (299 * r + 587 * g + 114 * b) / 1000;
            if (value > filterGreyLimit) value = filterGreyLimit;
        }
        const auto byte = static_cast<std::uint8_t>(value);
        out[0] = out[1] = out[2] = grey[i] = byte;
    }
}

void GreyThresholdRowScalar(const std::uint8_t* in, std::uint8_t* copy, std::uint8_t* mask,
                            int pixels, const ThresholdRule& rule) {
    const std::uint8_t bright = rule.invert ? 0 : 255;
    const std::uint8_t dark = rule.invert ? 255 : 0;
    for (int i = 0; i < pixels; ++i, in += 3) {
        // Adding half of 2^greyShift before the shift rounds the weighted sum to the nearest grey
        // instead of truncating.
        const int value = (greyWeightBlue * in[0] + greyWeightGreen * in[1] +
                           greyWeightRed * in[2] + (1 << (greyShift - 1))) >>
                          greyShift;
        mask[i] = value >= rule.threshold ? bright : dark;
        if (copy) {
            copy[0] = in[0];
            copy[1] = in[1];
            copy[2] = in[2];
            copy += 3;
        }
    }
}

// Returns the index of the first byte not equal to value, or count when every byte matches.
int FindOtherByteScalar(const std::uint8_t* bytes, int count, std::uint8_t value) {
    int i = 0;
    while (i < count && bytes[i] == value) ++i;
    return i;
}

}  // namespace orvex::kernels
