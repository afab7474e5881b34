// The baseline kernels: SSE2 is part of every x86-64 processor, so this file
// needs no target attribute. Without a byte shuffle the channels are split
// and joined by repeated interleaving.

#include "tracking/PixelKernels.h"

#if ORVEX_X86_64_KERNELS

#define ORVEX_KERNEL_TARGET
#include "tracking/PixelKernelsSse.h"

namespace orvex::kernels {

namespace {

// Interleaves the first and second halves of the 48 bytes a, b, c: byte p of
// the first half moves to 2p, byte p of the second half to 2p + 1. Four of
// these take byte p to 16p mod 47, which sends channel k of pixel i to
// 16k + i: the three channel planes.
inline void Riffle(__m128i& a, __m128i& b, __m128i& c) {
    const __m128i first = _mm_unpacklo_epi8(a, _mm_unpackhi_epi64(b, b));
    const __m128i second = _mm_unpacklo_epi8(_mm_unpackhi_epi64(a, a), c);
    const __m128i third = _mm_unpacklo_epi8(b, _mm_unpackhi_epi64(c, c));
    a = first;
    b = second;
    c = third;
}

// The inverse of Riffle: even bytes to the first half, odd ones to the second.
inline void Unriffle(__m128i& a, __m128i& b, __m128i& c) {
    const __m128i evenBytes = _mm_set1_epi16(0x00FF);
    const __m128i first =
        _mm_packus_epi16(_mm_and_si128(a, evenBytes), _mm_and_si128(b, evenBytes));
    const __m128i second = _mm_packus_epi16(_mm_and_si128(c, evenBytes), _mm_srli_epi16(a, 8));
    const __m128i third = _mm_packus_epi16(_mm_srli_epi16(b, 8), _mm_srli_epi16(c, 8));
    a = first;
    b = second;
    c = third;
}

inline void LoadPlanes(const std::uint8_t* in, __m128i& b, __m128i& g, __m128i& r) {
    b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    for (int step = 0; step < 4; ++step) Riffle(b, g, r);
}

// Writes each byte of value three times: the grey BGR pixels.
inline void StoreGreyPixels(std::uint8_t* out, __m128i value) {
    __m128i a = value;
    __m128i b = value;
    __m128i c = value;
    for (int step = 0; step < 4; ++step) Unriffle(a, b, c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), c);
}

}  // namespace

void ColourFilterRowSse2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* grey, int pixels,
                         const ColourFilterRule& rule) {
    const SseFilterConstants constants = MakeSseFilterConstants(rule);
    int i = 0;
    for (; i + 16 <= pixels; i += 16) {
        __m128i b, g, r;
        LoadPlanes(in + 3 * i, b, g, r);
        const __m128i value = FilterSixteen(b, g, r, constants);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(grey + i), value);
        StoreGreyPixels(out + 3 * i, value);
    }
    ColourFilterRowScalar(in + 3 * i, out + 3 * i, grey + i, pixels - i, rule);
}

void GreyThresholdRowSse2(const std::uint8_t* in, std::uint8_t* copy, std::uint8_t* mask,
                          int pixels, const ThresholdRule& rule) {
    const SseThresholdConstants constants = MakeSseThresholdConstants(rule);
    int i = 0;
    for (; i + 16 <= pixels; i += 16) {
        if (copy) {
            for (int part = 0; part < 3; ++part) {
                const int at = 3 * i + 16 * part;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + at),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)));
            }
        }
        __m128i b, g, r;
        LoadPlanes(in + 3 * i, b, g, r);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mask + i),
                         ThresholdSixteen(b, g, r, constants));
    }
    GreyThresholdRowScalar(in + 3 * i, copy ? copy + 3 * i : nullptr, mask + i, pixels - i, rule);
}

}  // namespace orvex::kernels

#endif
