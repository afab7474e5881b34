// The baseline kernels: SSE2 is part of every x86-64 processor, so this file
// needs no target attribute. Without a byte shuffle the channels are split
// by repeated interleaving and the grey pixels spread by multiplication.

#include "image/PixelKernels.h"

#include <cstring>

#if ORVEX_X86_64_KERNELS

#define ORVEX_KERNEL_TARGET
#define ORVEX_KERNEL_MADDUBS 0
#include "image/PixelKernelsSse.h"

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

inline void LoadPlanes(const std::uint8_t* in, __m128i& b, __m128i& g, __m128i& r) {
    b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    for (int step = 0; step < 4; ++step) Riffle(b, g, r);
}

// Writes sixteen grey values as grey BGR pixels. Without a byte shuffle,
// joining three planes would take more shuffle steps than splitting them
// did; a multiplication spreads two values over six bytes instead:
// (v | w << 24) * 0x010101 is v v v w w w as the low six bytes of 64 bits.
// The 8-byte stores go in increasing order, each one's two zero bytes covered
// by the next, and the last pair gets exactly six bytes, so nothing beyond
// the 48 bytes changes.
inline void StoreGreyPixels(std::uint8_t* out, __m128i value) {
    const __m128i triple = _mm_set1_epi32(0x010101);
    // 32-bit lane j: pixels 4j and 4j + 1 in x, 4j + 2 and 4j + 3 in y.
    const __m128i x =
        _mm_or_si128(_mm_and_si128(value, _mm_set1_epi32(0xFF)),
                     _mm_slli_epi32(_mm_and_si128(value, _mm_set1_epi32(0xFF00)), 16));
    const __m128i y =
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(value, 16), _mm_set1_epi32(0xFF)),
                     _mm_and_si128(value, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    // Products of lanes 0 and 2, and of lanes 1 and 3.
    const __m128i pairs0 = _mm_mul_epu32(x, triple);                      // pixels 0-1, 8-9
    const __m128i pairs1 = _mm_mul_epu32(y, triple);                      // 2-3, 10-11
    const __m128i pairs2 = _mm_mul_epu32(_mm_srli_epi64(x, 32), triple);  // 4-5, 12-13
    const __m128i pairs3 = _mm_mul_epu32(_mm_srli_epi64(y, 32), triple);  // 6-7, 14-15
    auto low = [out](int at, __m128i pairs) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + at), pairs);
    };
    // A plain store of the upper 64 bits (the float form of the instruction
    // takes any address).
    auto high = [out](int at, __m128i pairs) {
        _mm_storeh_pi(reinterpret_cast<__m64*>(out + at), _mm_castsi128_ps(pairs));
    };
    low(0, pairs0);
    low(6, pairs1);
    low(12, pairs2);
    low(18, pairs3);
    high(24, pairs0);
    high(30, pairs1);
    high(36, pairs2);
    const std::uint64_t last =
        static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(pairs3, pairs3)));
    const std::uint32_t first4 = static_cast<std::uint32_t>(last);
    const std::uint16_t next2 = static_cast<std::uint16_t>(last >> 32);
    std::memcpy(out + 42, &first4, sizeof first4);
    std::memcpy(out + 46, &next2, sizeof next2);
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

namespace {

// Where among the 16 bytes at `at` the first one other than `wanted` is, or
// 16 when all are equal to it.
inline int OtherIn16(const std::uint8_t* at, __m128i wanted) {
    const int same = _mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), wanted));
    return same == 0xFFFF ? 16 : __builtin_ctz(static_cast<unsigned>(~same));
}

}  // namespace

int FindOtherByteSse2(const std::uint8_t* bytes, int count, std::uint8_t value) {
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const int other = OtherIn16(bytes + i, wanted);
        if (other < 16) return i + other;
    }
    if (i == count) return count;
    if (count < 16) return FindOtherByteScalar(bytes, count, value);
    // The last 16 bytes, overlapping those already found equal.
    const int last = count - 16;
    const int other = OtherIn16(bytes + last, wanted);
    return other < 16 ? last + other : count;
}

}  // namespace orvex::kernels

#endif
