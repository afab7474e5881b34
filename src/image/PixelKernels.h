#pragma once

// Per-row kernels of the two per-pixel passes over a camera frame and of the
// contour search's scan of the mask, one function per instruction set.
// Every version gives byte for byte the result of the scalar one; each
// handles any number of pixels, finishing those that do not fill a vector
// with narrower code.
//
// These files include no C++ library header with inline functions, so that
// code compiled for a better instruction set never stands in for the
// baseline code the rest of the program links.

#include <cstdint>

#include "image/SimdLevel.h"

namespace orvex::kernels {

// The colour filter's rule for a pixel (b, g, r): each channel is ANDed with
// the filter colour's byte; if every ANDed channel lies in its near band
// [low, low + span], the pixel becomes white, else every channel becomes
// min(trunc(0.299 r + 0.587 g + 0.114 b), 100) of the ANDed channels.
// Channels in blue, green, red order.
struct ColourFilterRule {
    std::uint8_t keep[3];
    std::uint8_t low[3];
    std::uint8_t span[3];
    bool nearPossible;  // false when a channel's band holds no byte at all
};

// in: `pixels` BGR pixels; out: the same number of BGR pixels (may be in);
// grey: one byte per pixel, the value all three channels of out got.
using ColourFilterRow = void (*)(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey,
                                 int pixels, const ColourFilterRule& rule);

void ColourFilterRowScalar(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey,
                           int pixels, const ColourFilterRule& rule);
void ColourFilterRowSse2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey, int pixels,
                         const ColourFilterRule& rule);
void ColourFilterRowSsse3(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey, int pixels,
                          const ColourFilterRule& rule);
void ColourFilterRowAvx2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey, int pixels,
                         const ColourFilterRule& rule);
void ColourFilterRowAvx512(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey,
                           int pixels, const ColourFilterRule& rule);
void ColourFilterRowAvx512Vbmi(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey,
                               int pixels, const ColourFilterRule& rule);

// Grey conversion and threshold in one: grey is the library's BGR-to-grey
// value (15-bit fixed point, rounded), and the mask byte is 255 when
// (grey >= threshold) differs from invert, else 0. threshold is 0..256.
struct ThresholdRule {
    int threshold;
    bool invert;
};

// in: `pixels` BGR pixels; copy: where the pixels are copied to, or null;
// mask: one byte per pixel.
using GreyThresholdRow = void (*)(const std::uint8_t* in, std::uint8_t* copy, std::uint8_t* mask,
                                  int pixels, const ThresholdRule& rule);

void GreyThresholdRowScalar(const std::uint8_t* in, std::uint8_t* copy, std::uint8_t* mask,
                            int pixels, const ThresholdRule& rule);
void GreyThresholdRowSse2(const std::uint8_t* in, std::uint8_t* copy, std::uint8_t* mask,
                          int pixels, const ThresholdRule& rule);
void GreyThresholdRowSsse3(const std::uint8_t* in, std::uint8_t* copy, std::uint8_t* mask,
                           int pixels, const ThresholdRule& rule);
void GreyThresholdRowAvx2(const std::uint8_t* in, std::uint8_t* copy, std::uint8_t* mask,
                          int pixels, const ThresholdRule& rule);
void GreyThresholdRowAvx512(const std::uint8_t* in, std::uint8_t* copy, std::uint8_t* mask,
                            int pixels, const ThresholdRule& rule);

// The picture in the other channel order (blue and red exchanged), as the
// window wants it: in and out hold `pixels` three-byte pixels and do not
// overlap. Only AVX-512 has a kernel of its own, which beats the library's
// conversion; below it SwapRedBlueRowFor gives null and the library converts.
using SwapRedBlueRow = void (*)(const std::uint8_t* in, std::uint8_t* out, int pixels);

void SwapRedBlueRowAvx512(const std::uint8_t* in, std::uint8_t* out, int pixels);

SwapRedBlueRow SwapRedBlueRowFor(SimdLevel level);

// The contour search's step along a row of the mask: the index of the first
// of `count` bytes that differs from `value`, or `count` when none does. Most
// of a mask is long runs of one value, so this is most of the search's time.
using FindOtherByte = int (*)(const std::uint8_t* bytes, int count, std::uint8_t value);

int FindOtherByteScalar(const std::uint8_t* bytes, int count, std::uint8_t value);
int FindOtherByteSse2(const std::uint8_t* bytes, int count, std::uint8_t value);
int FindOtherByteAvx2(const std::uint8_t* bytes, int count, std::uint8_t value);

// The kernels of a level (a lower one where a level has none of its own).
ColourFilterRow ColourFilterRowFor(SimdLevel level);
GreyThresholdRow GreyThresholdRowFor(SimdLevel level);
FindOtherByte FindOtherByteFor(SimdLevel level);

// The grey weights in 15-bit fixed point (blue, green, red) and the rounding.
inline constexpr int greyWeightBlue = 3735;
inline constexpr int greyWeightGreen = 19235;
inline constexpr int greyWeightRed = 9798;
inline constexpr int greyShift = 15;

// The colour filter's grey, exactly: 299 r + 587 g + 114 b = s thousandths;
// s = 8 (37 r + 73 g + 14 b) + (3 r + 3 g + 2 b), so floor(s / 8) fits 16
// bits (at most 31875) and floor(s / 1000) = floor(floor(s / 8) / 125). The
// vector kernels divide by 125 as (t * 33555) >> 22, exact for t < 59075.
inline constexpr int filterGreyLimit = 100;
inline constexpr int divide125Multiplier = 33555;
inline constexpr int divide125Shift = 22;

}  // namespace orvex::kernels
