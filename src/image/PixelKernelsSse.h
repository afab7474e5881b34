#pragma once

// The arithmetic of the 16-pixel SSE kernels, shared by the SSE2 and SSSE3
// files. The including file defines ORVEX_KERNEL_TARGET (a target attribute
// or nothing) and ORVEX_KERNEL_MADDUBS (1 where SSSE3's byte multiply-add may
// be used) first; everything here has internal linkage, so each file keeps its own
// copy compiled for its own instruction set.

#include <emmintrin.h>
#if ORVEX_KERNEL_MADDUBS
#include <tmmintrin.h>
#endif

#include "image/PixelKernels.h"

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
// Non-zero where (value - low) wraps to more than span: outside the band.
ORVEX_KERNEL_TARGET inline __m128i OutsideBand(__m128i value, __m128i low, __m128i span) {
    return _mm_subs_epu8(_mm_sub_epi8(value, low), span);
}

ORVEX_KERNEL_TARGET inline __m128i DivideBy1000(__m128i eighth) {
    return _mm_srli_epi16(
        _mm_mulhi_epu16(eighth, _mm_set1_epi16(static_cast<short>(divide125Multiplier))),
        divide125Shift - 16);
}

#if ORVEX_KERNEL_MADDUBS
// trunc((299 r + 587 g + 114 b) / 1000) of eight pixels: redGreen holds
// their red and green as byte pairs, blue's weights pick the even or the odd
// bytes of the blue plane.
ORVEX_KERNEL_TARGET inline __m128i FilterGrey8(__m128i redGreen, __m128i blue, __m128i blueWeight,
                                               __m128i blueRestWeight) {
    const __m128i eighth = _mm_add_epi16(_mm_maddubs_epi16(redGreen, _mm_set1_epi16(37 | 73 << 8)),
                                         _mm_maddubs_epi16(blue, blueWeight));
    const __m128i rest = _mm_add_epi16(_mm_maddubs_epi16(redGreen, _mm_set1_epi16(3 | 3 << 8)),
                                       _mm_maddubs_epi16(blue, blueRestWeight));
    return DivideBy1000(_mm_add_epi16(eighth, _mm_srli_epi16(rest, 3)));
}

// The grey values of sixteen pixels, each in its byte.
ORVEX_KERNEL_TARGET inline __m128i FilterGreySixteen(__m128i b, __m128i g, __m128i r) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const __m128i redGreenEven = _mm_or_si128(_mm_and_si128(r, lowBytes), _mm_slli_epi16(g, 8));
    const __m128i redGreenOdd = _mm_or_si128(_mm_srli_epi16(r, 8), _mm_andnot_si128(lowBytes, g));
    const __m128i even = FilterGrey8(redGreenEven, b, _mm_set1_epi16(14), _mm_set1_epi16(2));
    const __m128i odd =
        FilterGrey8(redGreenOdd, b, _mm_set1_epi16(14 << 8), _mm_set1_epi16(2 << 8));
    // Both are at most 255, so each fits its byte.
    return _mm_or_si128(even, _mm_slli_epi16(odd, 8));
}
#else
// trunc((299 r + 587 g + 114 b) / 1000) of eight 16-bit channel values.
ORVEX_KERNEL_TARGET inline __m128i FilterGrey8(__m128i b, __m128i g, __m128i r) {
    const __m128i rg = _mm_add_epi16(r, g);
    const __m128i rest =
        _mm_add_epi16(_mm_add_epi16(rg, _mm_add_epi16(rg, rg)), _mm_add_epi16(b, b));
    __m128i eighth = _mm_add_epi16(_mm_mullo_epi16(r, _mm_set1_epi16(37)),
                                   _mm_mullo_epi16(g, _mm_set1_epi16(73)));
    eighth = _mm_add_epi16(eighth, _mm_mullo_epi16(b, _mm_set1_epi16(14)));
    return DivideBy1000(_mm_add_epi16(eighth, _mm_srli_epi16(rest, 3)));
}

// The grey values of sixteen pixels, each in its byte. The even and the odd
// pixels are widened to 16 bits by masking and shifting rather than by
// unpacking, which keeps the shuffle unit free for splitting and joining the
// channels.
ORVEX_KERNEL_TARGET inline __m128i FilterGreySixteen(__m128i b, __m128i g, __m128i r) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const __m128i even = FilterGrey8(_mm_and_si128(b, lowBytes), _mm_and_si128(g, lowBytes),
                                     _mm_and_si128(r, lowBytes));
    const __m128i odd =
        FilterGrey8(_mm_srli_epi16(b, 8), _mm_srli_epi16(g, 8), _mm_srli_epi16(r, 8));
    return _mm_or_si128(even, _mm_slli_epi16(odd, 8));
}
#endif

// The filtered value of sixteen pixels given as blue, green and red planes.
ORVEX_KERNEL_TARGET inline __m128i FilterSixteen(__m128i b, __m128i g, __m128i r,
                                                 const SseFilterConstants& c) {
    b = _mm_and_si128(b, c.keep[0]);
    g = _mm_and_si128(g, c.keep[1]);
    r = _mm_and_si128(r, c.keep[2]);
    const __m128i outside = _mm_or_si128(
        _mm_or_si128(OutsideBand(b, c.low[0], c.span[0]), OutsideBand(g, c.low[1], c.span[1])),
        OutsideBand(r, c.low[2], c.span[2]));
    const __m128i near = _mm_and_si128(_mm_cmpeq_epi8(outside, _mm_setzero_si128()), c.nearEnabled);
    const __m128i grey =
        _mm_min_epu8(FilterGreySixteen(b, g, r), _mm_set1_epi8(static_cast<char>(filterGreyLimit)));
    return _mm_or_si128(grey, near);
}

struct SseThresholdConstants {
    __m128i weights[3][2];  // a channel's weight in the low or the high 16 bits of 32
    __m128i limit;          // a 32-bit weighted sum above it is bright
    __m128i invert;
};

ORVEX_KERNEL_TARGET inline SseThresholdConstants MakeSseThresholdConstants(
    const ThresholdRule& rule) {
    SseThresholdConstants c;
    const int weights[3] = {greyWeightBlue, greyWeightGreen, greyWeightRed};
    for (int channel = 0; channel < 3; ++channel) {
        c.weights[channel][0] = _mm_set1_epi32(weights[channel]);
        c.weights[channel][1] = _mm_set1_epi32(weights[channel] << 16);
    }
    // grey >= t  <=>  sum + 2^14 >= t << 15  <=>  sum > (t << 15) - 2^14 - 1
    c.limit = _mm_set1_epi32((rule.threshold << greyShift) - (1 << (greyShift - 1)) - 1);
    c.invert = _mm_set1_epi8(rule.invert ? -1 : 0);
    return c;
}

// 0xFFFFFFFF in each 32 bits whose pixel reaches the threshold. The planes
// hold 16-bit channel values of every other pixel; half picks the low or the
// high 16 bits of each 32, i.e. every fourth pixel.
ORVEX_KERNEL_TARGET inline __m128i BrightQuarter(__m128i b, __m128i g, __m128i r, int half,
                                                 const SseThresholdConstants& c) {
    const __m128i sum = _mm_add_epi32(
        _mm_add_epi32(_mm_madd_epi16(b, c.weights[0][half]), _mm_madd_epi16(g, c.weights[1][half])),
        _mm_madd_epi16(r, c.weights[2][half]));
    return _mm_cmpgt_epi32(sum, c.limit);
}

// The mask bytes of sixteen pixels given as blue, green and red planes,
// without a shuffle: pixel 4j + k is weighed in 32-bit lane j of quarter k,
// and byte k of each lane comes from quarter k.
ORVEX_KERNEL_TARGET inline __m128i ThresholdSixteen(__m128i b, __m128i g, __m128i r,
                                                    const SseThresholdConstants& c) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const __m128i bEven = _mm_and_si128(b, lowBytes);
    const __m128i gEven = _mm_and_si128(g, lowBytes);
    const __m128i rEven = _mm_and_si128(r, lowBytes);
    const __m128i bOdd = _mm_srli_epi16(b, 8);
    const __m128i gOdd = _mm_srli_epi16(g, 8);
    const __m128i rOdd = _mm_srli_epi16(r, 8);
    const __m128i q0 = BrightQuarter(bEven, gEven, rEven, 0, c);
    const __m128i q1 = BrightQuarter(bOdd, gOdd, rOdd, 0, c);
    const __m128i q2 = BrightQuarter(bEven, gEven, rEven, 1, c);
    const __m128i q3 = BrightQuarter(bOdd, gOdd, rOdd, 1, c);
    const __m128i bright = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(q0, _mm_set1_epi32(0x000000FF)),
                     _mm_and_si128(q1, _mm_set1_epi32(0x0000FF00))),
        _mm_or_si128(_mm_and_si128(q2, _mm_set1_epi32(0x00FF0000)),
                     _mm_and_si128(q3, _mm_set1_epi32(static_cast<int>(0xFF000000u)))));
    return _mm_xor_si128(bright, c.invert);
}

}  // namespace
}  // namespace orvex::kernels
