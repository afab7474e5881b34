#pragma once

// The arithmetic of the 16-pixel SSE kernels, shared by the SSE2 and SSSE3
// files, which differ only in how they split and join the channels. The
// including file defines ORVEX_KERNEL_TARGET (a target attribute or nothing)
// first; everything here has internal linkage, so each file keeps its own
// copy compiled for its own instruction set.

#include <emmintrin.h>

#include "tracking/PixelKernels.h"

namespace orvex::kernels {
namespace {

struct SseFilterConstants {
    __m128i keep[3];
    __m128i low[3];
    __m128i span[3];
    __m128i nearEnabled;
};

ORVEX_KERNEL_TARGET inline SseFilterConstants MakeSseFilterConstants(const ColourFilterRule& rule) {
    SseFilterConstants c;
    for (int channel = 0; channel < 3; ++channel) {
        c.keep[channel] = _mm_set1_epi8(static_cast<char>(rule.keep[channel]));
        c.low[channel] = _mm_set1_epi8(static_cast<char>(rule.low[channel]));
        c.span[channel] = _mm_set1_epi8(static_cast<char>(rule.span[channel]));
    }
    c.nearEnabled = _mm_set1_epi8(rule.nearPossible ? -1 : 0);
    return c;
}

// 0xFF where (value - low) wraps to at most span.
ORVEX_KERNEL_TARGET inline __m128i InBand(__m128i value, __m128i low, __m128i span) {
    const __m128i offset = _mm_sub_epi8(value, low);
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, span), offset);
}

// trunc((299 r + 587 g + 114 b) / 1000) of eight 16-bit channel values.
ORVEX_KERNEL_TARGET inline __m128i FilterGrey8(__m128i b, __m128i g, __m128i r) {
    const __m128i rg = _mm_add_epi16(r, g);
    const __m128i rest =
        _mm_add_epi16(_mm_add_epi16(rg, _mm_add_epi16(rg, rg)), _mm_add_epi16(b, b));
    __m128i eighth = _mm_add_epi16(_mm_mullo_epi16(r, _mm_set1_epi16(37)),
                                   _mm_mullo_epi16(g, _mm_set1_epi16(73)));
    eighth = _mm_add_epi16(eighth, _mm_mullo_epi16(b, _mm_set1_epi16(14)));
    eighth = _mm_add_epi16(eighth, _mm_srli_epi16(rest, 3));
    return _mm_srli_epi16(
        _mm_mulhi_epu16(eighth, _mm_set1_epi16(static_cast<short>(divide125Multiplier))),
        divide125Shift - 16);
}

// The filtered value of sixteen pixels given as blue, green and red planes.
ORVEX_KERNEL_TARGET inline __m128i FilterSixteen(__m128i b, __m128i g, __m128i r,
                                                 const SseFilterConstants& c) {
    b = _mm_and_si128(b, c.keep[0]);
    g = _mm_and_si128(g, c.keep[1]);
    r = _mm_and_si128(r, c.keep[2]);
    __m128i near = _mm_and_si128(InBand(b, c.low[0], c.span[0]), InBand(g, c.low[1], c.span[1]));
    near = _mm_and_si128(_mm_and_si128(near, InBand(r, c.low[2], c.span[2])), c.nearEnabled);

    const __m128i zero = _mm_setzero_si128();
    const __m128i low = FilterGrey8(_mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(g, zero),
                                    _mm_unpacklo_epi8(r, zero));
    const __m128i high = FilterGrey8(_mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(g, zero),
                                     _mm_unpackhi_epi8(r, zero));
    const __m128i grey = _mm_min_epu8(_mm_packus_epi16(low, high),
                                      _mm_set1_epi8(static_cast<char>(filterGreyLimit)));
    return _mm_or_si128(grey, near);
}

struct SseThresholdConstants {
    __m128i weightsBlueGreen;  // 16-bit pairs (blue, green)
    __m128i weightsRed;        // 16-bit pairs (red, 0)
    __m128i limit;             // a 32-bit weighted sum above it is bright
    __m128i invert;
};

ORVEX_KERNEL_TARGET inline SseThresholdConstants MakeSseThresholdConstants(
    const ThresholdRule& rule) {
    SseThresholdConstants c;
    c.weightsBlueGreen = _mm_set1_epi32(greyWeightBlue | (greyWeightGreen << 16));
    c.weightsRed = _mm_set1_epi32(greyWeightRed);
    // grey >= t  <=>  sum + 2^14 >= t << 15  <=>  sum > (t << 15) - 2^14 - 1
    c.limit = _mm_set1_epi32((rule.threshold << greyShift) - (1 << (greyShift - 1)) - 1);
    c.invert = _mm_set1_epi8(rule.invert ? -1 : 0);
    return c;
}

// 0xFFFFFFFF for each of four pixels, given as 16-bit (blue, green) and
// (red, 0) pairs, whose grey reaches the threshold.
ORVEX_KERNEL_TARGET inline __m128i BrightFour(__m128i blueGreen, __m128i red,
                                              const SseThresholdConstants& c) {
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(blueGreen, c.weightsBlueGreen),
                                      _mm_madd_epi16(red, c.weightsRed));
    return _mm_cmpgt_epi32(sum, c.limit);
}

// The mask bytes of sixteen pixels given as blue, green and red planes.
ORVEX_KERNEL_TARGET inline __m128i ThresholdSixteen(__m128i b, __m128i g, __m128i r,
                                                    const SseThresholdConstants& c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i blueGreenLow = _mm_unpacklo_epi8(b, g);
    const __m128i blueGreenHigh = _mm_unpackhi_epi8(b, g);
    const __m128i redLow = _mm_unpacklo_epi8(r, zero);
    const __m128i redHigh = _mm_unpackhi_epi8(r, zero);
    const __m128i m0 =
        BrightFour(_mm_unpacklo_epi8(blueGreenLow, zero), _mm_unpacklo_epi16(redLow, zero), c);
    const __m128i m1 =
        BrightFour(_mm_unpackhi_epi8(blueGreenLow, zero), _mm_unpackhi_epi16(redLow, zero), c);
    const __m128i m2 =
        BrightFour(_mm_unpacklo_epi8(blueGreenHigh, zero), _mm_unpacklo_epi16(redHigh, zero), c);
    const __m128i m3 =
        BrightFour(_mm_unpackhi_epi8(blueGreenHigh, zero), _mm_unpackhi_epi16(redHigh, zero), c);
    const __m128i bright = _mm_packs_epi16(_mm_packs_epi32(m0, m1), _mm_packs_epi32(m2, m3));
    return _mm_xor_si128(bright, c.invert);
}

}  // namespace
}  // namespace orvex::kernels
