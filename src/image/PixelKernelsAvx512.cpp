// The kernels for processors with AVX-512 F and BW: sixty-four pixels at a
// time. The byte shuffle still works within each 128-bit lane, so the 192
// bytes are regrouped so that lane h holds pixels 16h..16h+15 and the SSSE3
// shuffle indices apply to every lane unchanged. Mask registers carry the
// per-pixel decisions (near the filter colour, bright), which saves the
// compare-and-merge steps of the narrower kernels. Where the processor also
// has VBMI, the colour filter moves its bytes with permutes across the whole
// register instead: two per channel plane, one per output register.

#include "image/PixelKernels.h"

#if ORVEX_X86_64_KERNELS

#include <immintrin.h>

// GCC's AVX-512 intrinsics start some results from a deliberately undefined
// register, which GCC 12 reports once they are inlined here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define ORVEX_KERNEL_TARGET __attribute__((target("avx512f,avx512bw")))
#define ORVEX_VBMI_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace orvex::kernels {

namespace {

// Byte j of channel plane k comes from byte 3j + k of sixteen pixels' 48
// bytes, found in part (3j + k) / 16; -128 leaves a zero. One lane's worth,
// broadcast to all four.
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

// Output bytes 16c..16c+15 repeat grey pixels of lane c / 3 in pattern c % 3.
// Output register k takes its four patterns from 16k bytes into this run.
alignas(64) constexpr signed char tripleRun[96] = {
    0,  0,  0,  1,  1,  1,  2,  2,  2,  3,  3,  3,  4,  4,  4,  5,   //
    5,  5,  6,  6,  6,  7,  7,  7,  8,  8,  8,  9,  9,  9,  10, 10,  //
    10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,  //
    0,  0,  0,  1,  1,  1,  2,  2,  2,  3,  3,  3,  4,  4,  4,  5,   //
    5,  5,  6,  6,  6,  7,  7,  7,  8,  8,  8,  9,  9,  9,  10, 10,  //
    10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,
};

// Ternary-logic selectors, computed on the operands' canonical patterns.
constexpr int anyOfThree = 0xF0 | 0xCC | 0xAA;              // a | b | c
constexpr int aMaskedOrB = (0xF0 & 0xAA) | 0xCC;            // (a & c) | b
constexpr int aOrBUnmasked = 0xF0 | (0xCC & ~0xAA & 0xFF);  // a | (b & ~c)

ORVEX_KERNEL_TARGET inline __m512i LaneIndices(const signed char* indices) {
    return _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(indices)));
}

ORVEX_KERNEL_TARGET inline __m512i Load(const std::uint8_t* at) { return _mm512_loadu_si512(at); }

ORVEX_KERNEL_TARGET inline void Store(std::uint8_t* at, __m512i value) {
    _mm512_storeu_si512(at, value);
}

// The 192 bytes of 64 pixels, as they lie in memory (16-byte chunks 0..11:
// 0-3 in a, 4-7 in b, 8-11 in c), regrouped so that lane h of part k holds
// chunk 3h + k: bytes 16k..16k+15 of pixels 16h..16h+15. Written out rather
// than looped over arrays, which the compiler would keep in memory.
struct Parts {
    __m512i first;
    __m512i second;
    __m512i third;
};

ORVEX_KERNEL_TARGET inline Parts Regroup(__m512i a, __m512i b, __m512i c) {
    // Each part takes three chunks from a and b, then its fourth from c.
    const __m512i first =
        _mm512_permutex2var_epi64(a, _mm512_set_epi64(7, 6, 13, 12, 7, 6, 1, 0), b);
    const __m512i second =
        _mm512_permutex2var_epi64(a, _mm512_set_epi64(7, 6, 15, 14, 9, 8, 3, 2), b);
    const __m512i third =
        _mm512_permutex2var_epi64(a, _mm512_set_epi64(7, 6, 5, 4, 11, 10, 5, 4), b);
    return {_mm512_permutex2var_epi64(first, _mm512_set_epi64(11, 10, 5, 4, 3, 2, 1, 0), c),
            _mm512_permutex2var_epi64(second, _mm512_set_epi64(13, 12, 5, 4, 3, 2, 1, 0), c),
            _mm512_permutex2var_epi64(third, _mm512_set_epi64(15, 14, 9, 8, 3, 2, 1, 0), c)};
}

ORVEX_KERNEL_TARGET inline __m512i Plane(const Parts& parts, int channel) {
    return _mm512_ternarylogic_epi32(
        _mm512_shuffle_epi8(parts.first, LaneIndices(splitIndices[channel][0])),
        _mm512_shuffle_epi8(parts.second, LaneIndices(splitIndices[channel][1])),
        _mm512_shuffle_epi8(parts.third, LaneIndices(splitIndices[channel][2])), anyOfThree);
}

ORVEX_KERNEL_TARGET inline void StoreGreyPixels(std::uint8_t* out, __m512i value) {
    // The grey lanes each output register needs: (0, 0, 0, 1), (1, 1, 2, 2)
    // and (2, 3, 3, 3), two selector bits per lane.
    Store(out, _mm512_shuffle_epi8(_mm512_shuffle_i64x2(value, value, 0x40),
                                   _mm512_load_si512(tripleRun)));
    Store(out + 64, _mm512_shuffle_epi8(_mm512_shuffle_i64x2(value, value, 0xA5),
                                        _mm512_loadu_si512(tripleRun + 16)));
    Store(out + 128, _mm512_shuffle_epi8(_mm512_shuffle_i64x2(value, value, 0xFE),
                                         _mm512_loadu_si512(tripleRun + 32)));
}

// Non-zero where (value - low) wraps to more than span: outside the band.
ORVEX_KERNEL_TARGET inline __m512i OutsideBand(__m512i value, __m512i low, __m512i span) {
    return _mm512_subs_epu8(_mm512_sub_epi8(value, low), span);
}

// trunc((299 r + 587 g + 114 b) / 1000) of thirty-two pixels, as in the
// SSSE3 kernels: red and green as byte pairs, blue's weights picking even or
// odd bytes of the blue plane.
ORVEX_KERNEL_TARGET inline __m512i FilterGrey32(__m512i redGreen, __m512i blue, __m512i blueWeight,
                                                __m512i blueRestWeight) {
    const __m512i eighth =
        _mm512_add_epi16(_mm512_maddubs_epi16(redGreen, _mm512_set1_epi16(37 | 73 << 8)),
                         _mm512_maddubs_epi16(blue, blueWeight));
    const __m512i rest =
        _mm512_add_epi16(_mm512_maddubs_epi16(redGreen, _mm512_set1_epi16(3 | 3 << 8)),
                         _mm512_maddubs_epi16(blue, blueRestWeight));
    const __m512i total = _mm512_add_epi16(eighth, _mm512_srli_epi16(rest, 3));
    return _mm512_srli_epi16(
        _mm512_mulhi_epu16(total, _mm512_set1_epi16(static_cast<short>(divide125Multiplier))),
        divide125Shift - 16);
}

struct FilterConstants {
    __m512i keep[3];
    __m512i low[3];
    __m512i span[3];
    __mmask64 nearEnabled;
};

ORVEX_KERNEL_TARGET inline FilterConstants MakeFilterConstants(const ColourFilterRule& rule) {
    FilterConstants c;
    for (int channel = 0; channel < 3; ++channel) {
        c.keep[channel] = _mm512_set1_epi8(static_cast<char>(rule.keep[channel]));
        c.low[channel] = _mm512_set1_epi8(static_cast<char>(rule.low[channel]));
        c.span[channel] = _mm512_set1_epi8(static_cast<char>(rule.span[channel]));
    }
    c.nearEnabled = rule.nearPossible ? ~__mmask64{0} : __mmask64{0};
    return c;
}

ORVEX_KERNEL_TARGET inline __m512i FilterSixtyFour(__m512i b, __m512i g, __m512i r,
                                                   const FilterConstants& c) {
    b = _mm512_and_si512(b, c.keep[0]);
    g = _mm512_and_si512(g, c.keep[1]);
    r = _mm512_and_si512(r, c.keep[2]);
    const __m512i outside = _mm512_ternarylogic_epi32(
        OutsideBand(b, c.low[0], c.span[0]), OutsideBand(g, c.low[1], c.span[1]),
        OutsideBand(r, c.low[2], c.span[2]), anyOfThree);
    const __mmask64 near = _mm512_testn_epi8_mask(outside, outside) & c.nearEnabled;

    const __m512i lowBytes = _mm512_set1_epi16(0x00FF);
    const __m512i redGreenEven =
        _mm512_ternarylogic_epi32(r, _mm512_slli_epi16(g, 8), lowBytes, aMaskedOrB);
    const __m512i redGreenOdd =
        _mm512_ternarylogic_epi32(_mm512_srli_epi16(r, 8), g, lowBytes, aOrBUnmasked);
    const __m512i even = FilterGrey32(redGreenEven, b, _mm512_set1_epi16(14), _mm512_set1_epi16(2));
    const __m512i odd =
        FilterGrey32(redGreenOdd, b, _mm512_set1_epi16(14 << 8), _mm512_set1_epi16(2 << 8));
    // Both are at most 255, so each fits its byte.
    const __m512i grey = _mm512_min_epu8(_mm512_or_si512(even, _mm512_slli_epi16(odd, 8)),
                                         _mm512_set1_epi8(static_cast<char>(filterGreyLimit)));
    return _mm512_mask_mov_epi8(grey, near, _mm512_set1_epi8(-1));
}

// The mask needs no channel planes: quarter q is the sixteen pixels 16q..
// 16q+15, whose 48 bytes a 64-byte window holds. A dword permute gives lane
// h the twelve bytes of pixels 16q+4h..16q+4h+3; a shuffle then puts each
// pixel's blue and green as 16-bit pairs, and its red beside a zero, for the
// 16-bit multiply-add. The last window starts 16 bytes early so that no load
// reaches past the 192 bytes.
alignas(16) constexpr signed char weighIndices[2][16] = {
    {0, -128, 1, -128, 3, -128, 4, -128, 6, -128, 7, -128, 9, -128, 10, -128},
    {2, -128, -128, -128, 5, -128, -128, -128, 8, -128, -128, -128, 11, -128, -128, -128},
};
constexpr int windowOffsets[4] = {0, 48, 96, 128};

struct ThresholdConstants {
    __m512i spread[2];  // dword permutes: windows at 48q, and the last one
    __m512i blueGreenIndices;
    __m512i redIndices;
    __m512i blueGreen;
    __m512i red;
    __m512i limit;
    __m512i bright;
    __m512i dark;
};

ORVEX_KERNEL_TARGET inline ThresholdConstants MakeThresholdConstants(const ThresholdRule& rule) {
    ThresholdConstants c;
    c.spread[0] = _mm512_set_epi32(11, 11, 10, 9, 8, 8, 7, 6, 5, 5, 4, 3, 2, 2, 1, 0);
    c.spread[1] = _mm512_set_epi32(15, 15, 14, 13, 12, 12, 11, 10, 9, 9, 8, 7, 6, 6, 5, 4);
    c.blueGreenIndices = LaneIndices(weighIndices[0]);
    c.redIndices = LaneIndices(weighIndices[1]);
    c.blueGreen = _mm512_set1_epi32(greyWeightBlue | (greyWeightGreen << 16));
    c.red = _mm512_set1_epi32(greyWeightRed);
    // grey >= t  <=>  sum + 2^14 >= t << 15  <=>  sum > (t << 15) - 2^14 - 1
    c.limit = _mm512_set1_epi32((rule.threshold << greyShift) - (1 << (greyShift - 1)) - 1);
    c.bright = _mm512_set1_epi8(rule.invert ? 0 : -1);
    c.dark = _mm512_set1_epi8(rule.invert ? -1 : 0);
    return c;
}

// A bit for each pixel of quarter q that reaches the threshold, in pixel order.
ORVEX_KERNEL_TARGET inline __mmask16 BrightQuarterOf(const std::uint8_t* in, int quarter,
                                                     const ThresholdConstants& c) {
    const __m512i window = Load(in + windowOffsets[quarter]);
    const __m512i pixels = _mm512_permutexvar_epi32(c.spread[quarter == 3 ? 1 : 0], window);
    const __m512i blueGreen = _mm512_shuffle_epi8(pixels, c.blueGreenIndices);
    const __m512i red = _mm512_shuffle_epi8(pixels, c.redIndices);
    const __m512i sum =
        _mm512_add_epi32(_mm512_madd_epi16(blueGreen, c.blueGreen), _mm512_madd_epi16(red, c.red));
    return _mm512_cmpgt_epi32_mask(sum, c.limit);
}

}  // namespace

ORVEX_KERNEL_TARGET void ColourFilterRowAvx512(const std::uint8_t* in, std::uint8_t* out,
                                               std::uint8_t* grey, int pixels,
                                               const ColourFilterRule& rule) {
    const FilterConstants constants = MakeFilterConstants(rule);
    int i = 0;
    for (; i + 64 <= pixels; i += 64) {
        const std::uint8_t* at = in + 3 * i;
        const Parts parts = Regroup(Load(at), Load(at + 64), Load(at + 128));
        const __m512i value =
            FilterSixtyFour(Plane(parts, 0), Plane(parts, 1), Plane(parts, 2), constants);
        Store(grey + i, value);
        StoreGreyPixels(out + 3 * i, value);
    }
    if (i == pixels) return;
    // The rest is shorter than the AVX-512 step; AVX2 is there on any
    // processor with AVX-512.
    ColourFilterRowAvx2(in + 3 * i, out + 3 * i, grey + i, pixels - i, rule);
}

namespace {

// Byte tables of the VBMI filter. Plane k's byte j is byte 3j + k of the
// 192: from the first two registers while below 128 (bit 6 of an index picks
// the second), else from the third. Output register m's byte i repeats grey
// pixel (64m + i) / 3.
struct VbmiTables {
    alignas(64) std::uint8_t fromFirstTwo[3][64];
    alignas(64) std::uint8_t fromThird[3][64];
    alignas(64) std::uint8_t tripled[3][64];
    std::uint64_t takesThird[3];
};

constexpr VbmiTables MakeVbmiTables() {
    VbmiTables tables{};
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 64; ++j) {
            const int source = 3 * j + k;
            if (source < 128) {
                tables.fromFirstTwo[k][j] = static_cast<std::uint8_t>(source);
            } else {
                tables.fromThird[k][j] = static_cast<std::uint8_t>(source - 128);
                tables.takesThird[k] |= std::uint64_t{1} << j;
            }
            tables.tripled[k][j] = static_cast<std::uint8_t>((64 * k + j) / 3);
        }
    }
    return tables;
}

constexpr VbmiTables vbmiTables = MakeVbmiTables();

ORVEX_VBMI_TARGET inline __m512i VbmiPlane(__m512i a, __m512i b, __m512i c, int channel) {
    const __m512i fromFirstTwo =
        _mm512_permutex2var_epi8(a, _mm512_load_si512(vbmiTables.fromFirstTwo[channel]), b);
    return _mm512_mask_permutexvar_epi8(fromFirstTwo, vbmiTables.takesThird[channel],
                                        _mm512_load_si512(vbmiTables.fromThird[channel]), c);
}

}  // namespace

ORVEX_VBMI_TARGET void ColourFilterRowAvx512Vbmi(const std::uint8_t* in, std::uint8_t* out,
                                                 std::uint8_t* grey, int pixels,
                                                 const ColourFilterRule& rule) {
    const FilterConstants constants = MakeFilterConstants(rule);
    int i = 0;
    for (; i + 64 <= pixels; i += 64) {
        const std::uint8_t* at = in + 3 * i;
        const __m512i a = Load(at);
        const __m512i b = Load(at + 64);
        const __m512i c = Load(at + 128);
        const __m512i value = FilterSixtyFour(VbmiPlane(a, b, c, 0), VbmiPlane(a, b, c, 1),
                                              VbmiPlane(a, b, c, 2), constants);
        Store(grey + i, value);
        for (int m = 0; m < 3; ++m) {
            Store(out + 3 * i + 64 * m,
                  _mm512_permutexvar_epi8(_mm512_load_si512(vbmiTables.tripled[m]), value));
        }
    }
    if (i == pixels) return;
    ColourFilterRowAvx2(in + 3 * i, out + 3 * i, grey + i, pixels - i, rule);
}

ORVEX_KERNEL_TARGET void GreyThresholdRowAvx512(const std::uint8_t* in, std::uint8_t* copy,
                                                std::uint8_t* mask, int pixels,
                                                const ThresholdRule& rule) {
    const ThresholdConstants constants = MakeThresholdConstants(rule);
    int i = 0;
    for (; i + 64 <= pixels; i += 64) {
        const std::uint8_t* at = in + 3 * i;
        if (copy) {
            Store(copy + 3 * i, Load(at));
            Store(copy + 3 * i + 64, Load(at + 64));
            Store(copy + 3 * i + 128, Load(at + 128));
        }
        const __mmask32 first =
            _mm512_kunpackw(BrightQuarterOf(at, 1, constants), BrightQuarterOf(at, 0, constants));
        const __mmask32 second =
            _mm512_kunpackw(BrightQuarterOf(at, 3, constants), BrightQuarterOf(at, 2, constants));
        Store(mask + i, _mm512_mask_blend_epi8(_mm512_kunpackd(second, first), constants.dark,
                                               constants.bright));
    }
    if (i == pixels) return;
    GreyThresholdRowAvx2(in + 3 * i, copy ? copy + 3 * i : nullptr, mask + i, pixels - i, rule);
}

namespace {

// Bytes of a 64-byte block at offset 64q of three that take their value from
// two bytes further on (a pixel's first byte) or two bytes back (its last):
// bit j for byte 64q + j, whose place in its pixel is (64q + j) % 3.
constexpr __mmask64 BytesAtPlace(int block, int place) {
    __mmask64 bits = 0;
    for (int j = 0; j < 64; ++j) {
        if ((64 * block + j) % 3 == place) bits |= __mmask64{1} << j;
    }
    return bits;
}

constexpr __mmask64 firstBytes[3] = {BytesAtPlace(0, 0), BytesAtPlace(1, 0), BytesAtPlace(2, 0)};
constexpr __mmask64 lastBytes[3] = {BytesAtPlace(0, 2), BytesAtPlace(1, 2), BytesAtPlace(2, 2)};

// Blocks of 64 bytes: the middle bytes stay, the first and last bytes of
// each pixel come from masked loads two bytes further on and two back. A
// masked load does not touch the bytes it leaves out, so no load reaches
// outside the row, and the last, shorter block needs only a shorter mask.
ORVEX_KERNEL_TARGET inline void SwapBlock(const std::uint8_t* in, std::uint8_t* out, int block,
                                          __mmask64 length) {
    __m512i value = _mm512_maskz_loadu_epi8(length, in);
    value = _mm512_mask_loadu_epi8(value, firstBytes[block] & length, in + 2);
    value = _mm512_mask_loadu_epi8(value, lastBytes[block] & length, in - 2);
    _mm512_mask_storeu_epi8(out, length, value);
}

}  // namespace

ORVEX_KERNEL_TARGET void SwapRedBlueRowAvx512(const std::uint8_t* in, std::uint8_t* out,
                                              int pixels) {
    const long bytes = 3L * pixels;
    long at = 0;
    for (; at + 192 <= bytes; at += 192) {
        for (int block = 0; block < 3; ++block) {
            SwapBlock(in + at + 64 * block, out + at + 64 * block, block, ~__mmask64{0});
        }
    }
    for (int block = 0; at < bytes; at += 64, ++block) {
        const long left = bytes - at;
        const __mmask64 length = left >= 64 ? ~__mmask64{0} : (__mmask64{1} << left) - 1;
        SwapBlock(in + at, out + at, block, length);
    }
}

}  // namespace orvex::kernels

#endif
