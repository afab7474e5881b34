// The kernels for processors with AVX2: thirty-two pixels at a time. The byte
// shuffle works within each 128-bit half, so the 96 bytes are loaded with
// pixels 0-15 in the lower halves and pixels 16-31 in the upper ones; the
// SSSE3 shuffle indices then apply to both halves unchanged.

#include "image/PixelKernels.h"

#if ORVEX_X86_64_KERNELS

#include <immintrin.h>

#define ORVEX_KERNEL_TARGET __attribute__((target("avx2")))

namespace orvex::kernels {

namespace {

// As in the SSSE3 kernels, repeated for both halves.
alignas(32) constexpr signed char splitIndices[3][3][32] = {
    {{0, 3, 6, 9, 12, 15, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
      0, 3, 6, 9, 12, 15, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128, 2, 5, 8, 11, 14, -128, -128, -128, -128, -128,
      -128, -128, -128, -128, -128, -128, 2, 5, 8, 11, 14, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 1, 4, 7, 10, 13,
      -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 1, 4, 7, 10, 13}},
    {{1, 4, 7, 10, 13, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
      1, 4, 7, 10, 13, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, 0, 3, 6, 9, 12, 15, -128, -128, -128, -128, -128,
      -128, -128, -128, -128, -128, 0, 3, 6, 9, 12, 15, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 2, 5, 8, 11, 14,
      -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 2, 5, 8, 11, 14}},
    {{2, 5, 8, 11, 14, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
      2, 5, 8, 11, 14, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, 1, 4, 7, 10, 13, -128, -128, -128, -128, -128, -128,
      -128, -128, -128, -128, -128, 1, 4, 7, 10, 13, -128, -128, -128, -128, -128, -128},
     {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 0, 3, 6, 9, 12, 15,
      -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 0, 3, 6, 9, 12, 15}},
};

alignas(32) constexpr signed char tripleIndices[3][32] = {
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,
     0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5},
    {5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10,
     5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10},
    {10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,
     10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15},
};

ORVEX_KERNEL_TARGET inline __m256i Indices(const signed char* indices) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(indices));
}

ORVEX_KERNEL_TARGET inline __m256i Load(const std::uint8_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

ORVEX_KERNEL_TARGET inline void Store(std::uint8_t* at, __m256i value) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value);
}

// The 96 bytes of 32 pixels, as they lie in memory, regrouped so that half h
// of part k holds bytes 16k..16k+15 of pixels 16h..16h+15.
ORVEX_KERNEL_TARGET inline void Regroup(const __m256i memory[3], __m256i parts[3]) {
    parts[0] = _mm256_permute2x128_si256(memory[0], memory[1], 0x30);
    parts[1] = _mm256_permute2x128_si256(memory[0], memory[2], 0x21);
    parts[2] = _mm256_permute2x128_si256(memory[1], memory[2], 0x30);
}

ORVEX_KERNEL_TARGET inline __m256i Plane(const __m256i parts[3], int channel) {
    const __m256i first = _mm256_shuffle_epi8(parts[0], Indices(splitIndices[channel][0]));
    const __m256i second = _mm256_shuffle_epi8(parts[1], Indices(splitIndices[channel][1]));
    const __m256i third = _mm256_shuffle_epi8(parts[2], Indices(splitIndices[channel][2]));
    return _mm256_or_si256(_mm256_or_si256(first, second), third);
}

ORVEX_KERNEL_TARGET inline void StoreGreyPixels(std::uint8_t* out, __m256i value) {
    const __m256i first = _mm256_shuffle_epi8(value, Indices(tripleIndices[0]));
    const __m256i second = _mm256_shuffle_epi8(value, Indices(tripleIndices[1]));
    const __m256i third = _mm256_shuffle_epi8(value, Indices(tripleIndices[2]));
    Store(out, _mm256_permute2x128_si256(first, second, 0x20));
    Store(out + 32, _mm256_permute2x128_si256(third, first, 0x30));
    Store(out + 64, _mm256_permute2x128_si256(second, third, 0x31));
}

// Non-zero where (value - low) wraps to more than span: outside the band.
ORVEX_KERNEL_TARGET inline __m256i OutsideBand(__m256i value, __m256i low, __m256i span) {
    return _mm256_subs_epu8(_mm256_sub_epi8(value, low), span);
}

// trunc((299 r + 587 g + 114 b) / 1000) of sixteen pixels, as in the SSSE3
// kernels: red and green as byte pairs, blue's weights picking even or odd
// bytes of the blue plane.
ORVEX_KERNEL_TARGET inline __m256i FilterGrey16(__m256i redGreen, __m256i blue, __m256i blueWeight,
                                                __m256i blueRestWeight) {
    const __m256i eighth =
        _mm256_add_epi16(_mm256_maddubs_epi16(redGreen, _mm256_set1_epi16(37 | 73 << 8)),
                         _mm256_maddubs_epi16(blue, blueWeight));
    const __m256i rest =
        _mm256_add_epi16(_mm256_maddubs_epi16(redGreen, _mm256_set1_epi16(3 | 3 << 8)),
                         _mm256_maddubs_epi16(blue, blueRestWeight));
    const __m256i total = _mm256_add_epi16(eighth, _mm256_srli_epi16(rest, 3));
    return _mm256_srli_epi16(
        _mm256_mulhi_epu16(total, _mm256_set1_epi16(static_cast<short>(divide125Multiplier))),
        divide125Shift - 16);
}

struct FilterConstants {
    __m256i keep[3];
    __m256i low[3];
    __m256i span[3];
    __m256i nearEnabled;
};

ORVEX_KERNEL_TARGET inline FilterConstants MakeFilterConstants(const ColourFilterRule& rule) {
    FilterConstants c;
    for (int channel = 0; channel < 3; ++channel) {
        c.keep[channel] = _mm256_set1_epi8(static_cast<char>(rule.keep[channel]));
        c.low[channel] = _mm256_set1_epi8(static_cast<char>(rule.low[channel]));
        c.span[channel] = _mm256_set1_epi8(static_cast<char>(rule.span[channel]));
    }
    c.nearEnabled = _mm256_set1_epi8(rule.nearPossible ? -1 : 0);
    return c;
}

ORVEX_KERNEL_TARGET inline __m256i FilterThirtyTwo(__m256i b, __m256i g, __m256i r,
                                                   const FilterConstants& c) {
    b = _mm256_and_si256(b, c.keep[0]);
    g = _mm256_and_si256(g, c.keep[1]);
    r = _mm256_and_si256(r, c.keep[2]);
    const __m256i outside = _mm256_or_si256(
        _mm256_or_si256(OutsideBand(b, c.low[0], c.span[0]), OutsideBand(g, c.low[1], c.span[1])),
        OutsideBand(r, c.low[2], c.span[2]));
    const __m256i near =
        _mm256_and_si256(_mm256_cmpeq_epi8(outside, _mm256_setzero_si256()), c.nearEnabled);

    const __m256i lowBytes = _mm256_set1_epi16(0x00FF);
    const __m256i redGreenEven =
        _mm256_or_si256(_mm256_and_si256(r, lowBytes), _mm256_slli_epi16(g, 8));
    const __m256i redGreenOdd =
        _mm256_or_si256(_mm256_srli_epi16(r, 8), _mm256_andnot_si256(lowBytes, g));
    const __m256i even = FilterGrey16(redGreenEven, b, _mm256_set1_epi16(14), _mm256_set1_epi16(2));
    const __m256i odd =
        FilterGrey16(redGreenOdd, b, _mm256_set1_epi16(14 << 8), _mm256_set1_epi16(2 << 8));
    // Both are at most 255, so each fits its byte.
    const __m256i grey = _mm256_min_epu8(_mm256_or_si256(even, _mm256_slli_epi16(odd, 8)),
                                         _mm256_set1_epi8(static_cast<char>(filterGreyLimit)));
    return _mm256_or_si256(grey, near);
}

// The mask needs no channel planes: as in the SSSE3 kernel, a shuffle puts
// four pixels' blue and green as 16-bit pairs, and their red beside a zero,
// for the 16-bit multiply-add. Quarter q of each sixteen pixels is loaded
// from byte 12q, the last from byte 32, so that no load reaches past the 96
// bytes; the upper half holds the same quarter of the next sixteen pixels.
alignas(32) constexpr signed char weighIndices[2][2][32] = {
    {{0, -128, 1, -128, 3, -128, 4, -128, 6, -128, 7, -128, 9, -128, 10, -128,
      0, -128, 1, -128, 3, -128, 4, -128, 6, -128, 7, -128, 9, -128, 10, -128},
     {2, -128, -128, -128, 5, -128, -128, -128, 8, -128, -128, -128, 11, -128, -128, -128,
      2, -128, -128, -128, 5, -128, -128, -128, 8, -128, -128, -128, 11, -128, -128, -128}},
    {{4, -128, 5, -128, 7, -128, 8, -128, 10, -128, 11, -128, 13, -128, 14, -128,
      4, -128, 5, -128, 7, -128, 8, -128, 10, -128, 11, -128, 13, -128, 14, -128},
     {6, -128, -128, -128, 9, -128, -128, -128, 12, -128, -128, -128, 15, -128, -128, -128,
      6, -128, -128, -128, 9, -128, -128, -128, 12, -128, -128, -128, 15, -128, -128, -128}},
};
constexpr int quarterOffsets[4] = {0, 12, 24, 32};

struct ThresholdConstants {
    __m256i blueGreen;
    __m256i red;
    __m256i limit;
    __m256i invert;
};

ORVEX_KERNEL_TARGET inline ThresholdConstants MakeThresholdConstants(const ThresholdRule& rule) {
    ThresholdConstants c;
    c.blueGreen = _mm256_set1_epi32(greyWeightBlue | (greyWeightGreen << 16));
    c.red = _mm256_set1_epi32(greyWeightRed);
    c.limit = _mm256_set1_epi32((rule.threshold << greyShift) - (1 << (greyShift - 1)) - 1);
    c.invert = _mm256_set1_epi8(rule.invert ? -1 : 0);
    return c;
}

ORVEX_KERNEL_TARGET inline __m256i BrightQuarterOf(const std::uint8_t* in, int quarter,
                                                   const ThresholdConstants& c) {
    const std::uint8_t* at = in + quarterOffsets[quarter];
    const __m256i bytes = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 48)), 1);
    const int shifted = quarter == 3 ? 1 : 0;
    const __m256i blueGreen = _mm256_shuffle_epi8(bytes, Indices(weighIndices[shifted][0]));
    const __m256i red = _mm256_shuffle_epi8(bytes, Indices(weighIndices[shifted][1]));
    const __m256i sum =
        _mm256_add_epi32(_mm256_madd_epi16(blueGreen, c.blueGreen), _mm256_madd_epi16(red, c.red));
    return _mm256_cmpgt_epi32(sum, c.limit);
}

}  // namespace

ORVEX_KERNEL_TARGET void ColourFilterRowAvx2(const std::uint8_t* in, std::uint8_t* out,
                                             std::uint8_t* grey, int pixels,
                                             const ColourFilterRule& rule) {
    const FilterConstants constants = MakeFilterConstants(rule);
    int i = 0;
    for (; i + 32 <= pixels; i += 32) {
        const std::uint8_t* at = in + 3 * i;
        const __m256i memory[3] = {Load(at), Load(at + 32), Load(at + 64)};
        __m256i parts[3];
        Regroup(memory, parts);
        const __m256i value =
            FilterThirtyTwo(Plane(parts, 0), Plane(parts, 1), Plane(parts, 2), constants);
        Store(grey + i, value);
        StoreGreyPixels(out + 3 * i, value);
    }
    if (i == pixels) return;
    // The rest is shorter than the AVX2 step; SSSE3 is there on any AVX2 machine.
    ColourFilterRowSsse3(in + 3 * i, out + 3 * i, grey + i, pixels - i, rule);
}

ORVEX_KERNEL_TARGET void GreyThresholdRowAvx2(const std::uint8_t* in, std::uint8_t* copy,
                                              std::uint8_t* mask, int pixels,
                                              const ThresholdRule& rule) {
    const ThresholdConstants constants = MakeThresholdConstants(rule);
    int i = 0;
    for (; i + 32 <= pixels; i += 32) {
        const std::uint8_t* at = in + 3 * i;
        if (copy) {
            for (int part = 0; part < 3; ++part) {
                Store(copy + 3 * i + 32 * part, Load(at + 32 * part));
            }
        }
        // Packing works within halves, so each half's sixteen mask bytes
        // come out in pixel order.
        const __m256i first = _mm256_packs_epi32(BrightQuarterOf(at, 0, constants),
                                                 BrightQuarterOf(at, 1, constants));
        const __m256i second = _mm256_packs_epi32(BrightQuarterOf(at, 2, constants),
                                                  BrightQuarterOf(at, 3, constants));
        Store(mask + i, _mm256_xor_si256(_mm256_packs_epi16(first, second), constants.invert));
    }
    if (i == pixels) return;
    GreyThresholdRowSsse3(in + 3 * i, copy ? copy + 3 * i : nullptr, mask + i, pixels - i, rule);
}

namespace {

// A bit for each of the 32 bytes at `at`, set where the byte equals `wanted`.
ORVEX_KERNEL_TARGET inline unsigned SameIn32(const std::uint8_t* at, __m256i wanted) {
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Load(at), wanted)));
}

// Where the first byte that differs is, or 32 when none does.
inline int FirstOtherOf(unsigned same) { return same == 0xFFFFFFFFu ? 32 : __builtin_ctz(~same); }

}  // namespace

// Two vectors a step: a mask row is mostly one long run.
ORVEX_KERNEL_TARGET int FindOtherByteAvx2(const std::uint8_t* bytes, int count,
                                          std::uint8_t value) {
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(value));
    int i = 0;
    for (; i + 64 <= count; i += 64) {
        const unsigned first = SameIn32(bytes + i, wanted);
        const unsigned second = SameIn32(bytes + i + 32, wanted);
        if ((first & second) == 0xFFFFFFFFu) continue;
        return i + (first != 0xFFFFFFFFu ? FirstOtherOf(first) : 32 + FirstOtherOf(second));
    }
    if (i + 32 <= count) {
        const int other = FirstOtherOf(SameIn32(bytes + i, wanted));
        if (other < 32) return i + other;
        i += 32;
    }
    if (i == count) return count;
    if (count < 32) return FindOtherByteSse2(bytes, count, value);
    // The last 32 bytes, overlapping those already found equal.
    const int last = count - 32;
    const int other = FirstOtherOf(SameIn32(bytes + last, wanted));
    return other < 32 ? last + other : count;
}

}  // namespace orvex::kernels

#endif
