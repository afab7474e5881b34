// The kernels for processors with SSSE3: its byte shuffle splits the 48 bytes
// of sixteen pixels into channel planes and joins them again in a few steps,
// and arranges pixels for the multiply-add of the grey conversion.

#include "image/PixelKernels.h"

#if ORVEX_X86_64_KERNELS

#include <tmmintrin.h>

#define ORVEX_KERNEL_TARGET __attribute__((target("ssse3")))
#define ORVEX_KERNEL_MADDUBS 1
#include "image/PixelKernelsSse.h"

namespace orvex::kernels {

namespace {

// Shuffle indices: byte j of channel plane k comes from byte 3j + k of the
// 48, found in register (3j + k) / 16; -128 leaves a zero.
alignas(16) constexpr signed char splitIndices[3][3][16] = {
    {{0, 3, 6, 9, 12, 15, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128, 2, 5, 8, 11, 14, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 1, 4, 7, 10, 13}},
    {{1, 4, 7, 10, 13, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, 0, 3, 6, 9, 12, 15, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 2, 5, 8, 11, 14}},
    {{2, 5, 8, 11, 14, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, 1, 4, 7, 10, 13, -128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 0, 3, 6, 9, 12, 15}},
};

// Byte j of output register k repeats pixel (16k + j) / 3.
alignas(16) constexpr signed char tripleIndices[3][16] = {
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5},
    {5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10},
    {10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15},
};

ORVEX_KERNEL_TARGET inline __m128i Indices(const signed char* indices) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(indices));
}

ORVEX_KERNEL_TARGET inline __m128i Plane(const __m128i parts[3], int channel) {
    const __m128i first = _mm_shuffle_epi8(parts[0], Indices(splitIndices[channel][0]));
    const __m128i second = _mm_shuffle_epi8(parts[1], Indices(splitIndices[channel][1]));
    const __m128i third = _mm_shuffle_epi8(parts[2], Indices(splitIndices[channel][2]));
    return _mm_or_si128(_mm_or_si128(first, second), third);
}

ORVEX_KERNEL_TARGET inline void LoadParts(const std::uint8_t* in, __m128i parts[3]) {
    for (int part = 0; part < 3; ++part) {
        parts[part] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part));
    }
}

ORVEX_KERNEL_TARGET inline void StoreGreyPixels(std::uint8_t* out, __m128i value) {
    for (int part = 0; part < 3; ++part) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * part),
                         _mm_shuffle_epi8(value, Indices(tripleIndices[part])));
    }
}

// The mask needs no channel planes: a shuffle puts four pixels' blue and
// green as 16-bit pairs, and their red beside a zero, ready for the 16-bit
// multiply-add. Quarter q of sixteen pixels is loaded from byte 12q (its
// twelve bytes at the start), the last one from byte 32 so that no load
// reaches past the 48 bytes (its twelve bytes at offset 4).
alignas(16) constexpr signed char weighIndices[2][2][16] = {
    {{0, -128, 1, -128, 3, -128, 4, -128, 6, -128, 7, -128, 9, -128, 10, -128},
     {2, -128, -128, -128, 5, -128, -128, -128, 8, -128, -128, -128, 11, -128, -128, -128}},
    {{4, -128, 5, -128, 7, -128, 8, -128, 10, -128, 11, -128, 13, -128, 14, -128},
     {6, -128, -128, -128, 9, -128, -128, -128, 12, -128, -128, -128, 15, -128, -128, -128}},
};
constexpr int quarterOffsets[4] = {0, 12, 24, 32};

struct WeighConstants {
    __m128i blueGreen;  // 16-bit pairs (blue weight, green weight)
    __m128i red;        // (red weight, 0)
    __m128i limit;
    __m128i invert;
};

ORVEX_KERNEL_TARGET inline WeighConstants MakeWeighConstants(const ThresholdRule& rule) {
    WeighConstants c;
    c.blueGreen = _mm_set1_epi32(greyWeightBlue | (greyWeightGreen << 16));
    c.red = _mm_set1_epi32(greyWeightRed);
    // grey >= t  <=>  sum + 2^14 >= t << 15  <=>  sum > (t << 15) - 2^14 - 1
    c.limit = _mm_set1_epi32((rule.threshold << greyShift) - (1 << (greyShift - 1)) - 1);
    c.invert = _mm_set1_epi8(rule.invert ? -1 : 0);
    return c;
}

// 0xFFFFFFFF for each of the four pixels of a quarter that reaches the threshold.
ORVEX_KERNEL_TARGET inline __m128i BrightQuarterOf(const std::uint8_t* in, int quarter,
                                                   const WeighConstants& c) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + quarterOffsets[quarter]));
    const int shifted = quarter == 3 ? 1 : 0;
    const __m128i blueGreen = _mm_shuffle_epi8(bytes, Indices(weighIndices[shifted][0]));
    const __m128i red = _mm_shuffle_epi8(bytes, Indices(weighIndices[shifted][1]));
    const __m128i sum =
        _mm_add_epi32(_mm_madd_epi16(blueGreen, c.blueGreen), _mm_madd_epi16(red, c.red));
    return _mm_cmpgt_epi32(sum, c.limit);
}

}  // namespace

ORVEX_KERNEL_TARGET void ColourFilterRowSsse3(const std::uint8_t* in, std::uint8_t* out,
                                              std::uint8_t* grey, int pixels,
                                              const ColourFilterRule& rule) {
    const SseFilterConstants constants = MakeSseFilterConstants(rule);
    int i = 0;
    for (; i + 16 <= pixels; i += 16) {
        __m128i parts[3];
        LoadParts(in + 3 * i, parts);
        const __m128i value =
            FilterSixteen(Plane(parts, 0), Plane(parts, 1), Plane(parts, 2), constants);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(grey + i), value);
        StoreGreyPixels(out + 3 * i, value);
    }
    ColourFilterRowScalar(in + 3 * i, out + 3 * i, grey + i, pixels - i, rule);
}

ORVEX_KERNEL_TARGET void GreyThresholdRowSsse3(const std::uint8_t* in, std::uint8_t* copy,
                                               std::uint8_t* mask, int pixels,
                                               const ThresholdRule& rule) {
    const WeighConstants constants = MakeWeighConstants(rule);
    int i = 0;
    for (; i + 16 <= pixels; i += 16) {
        const std::uint8_t* at = in + 3 * i;
        if (copy) {
            __m128i parts[3];
            LoadParts(at, parts);
            for (int part = 0; part < 3; ++part) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + 3 * i + 16 * part), parts[part]);
            }
        }
        const __m128i first =
            _mm_packs_epi32(BrightQuarterOf(at, 0, constants), BrightQuarterOf(at, 1, constants));
        const __m128i second =
            _mm_packs_epi32(BrightQuarterOf(at, 2, constants), BrightQuarterOf(at, 3, constants));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mask + i),
                         _mm_xor_si128(_mm_packs_epi16(first, second), constants.invert));
    }
    GreyThresholdRowScalar(in + 3 * i, copy ? copy + 3 * i : nullptr, mask + i, pixels - i, rule);
}

}  // namespace orvex::kernels

#endif
