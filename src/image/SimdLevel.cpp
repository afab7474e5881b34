/*
 * Detects once which instruction set the processor supports, then lets a process-wide atomic cap
 * lower it. Kernel selection reads ActiveSimdLevel, the lower of the two.
 */
#include "image/SimdLevel.h"

#include <algorithm>
#include <atomic>

namespace orvex {

namespace {

SimdLevel Detect() {
#if ORVEX_X86_64_KERNELS
    __builtin_cpu_init();
    // The checks include the system's part: the answer is no where the
    // kernel does not save the wider registers on a task switch.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
        return __builtin_cpu_supports("avx512vbmi") ? SimdLevel::Avx512Vbmi : SimdLevel::Avx512;
    }
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
    if (__builtin_cpu_supports("ssse3")) return SimdLevel::Ssse3;
    if (__builtin_cpu_supports("sse2")) return SimdLevel::Sse2;
#endif
    return SimdLevel::None;
}

std::atomic<SimdLevel>& Cap() {
    static std::atomic<SimdLevel> cap{SimdLevel::Avx512Vbmi};
    return cap;
}

}  // namespace

SimdLevel SupportedSimdLevel() {
    // Detect runs only on the first call, since a function-local static is initialised once even
    // under concurrent callers.
    static const SimdLevel supported = Detect();
    return supported;
}

SimdLevel ActiveSimdLevel() {
    // The min is valid because the enum runs lowest first. The cap starts at the highest level, so
    // the supported level is used until CapSimdLevel lowers it.
    return std::min(SupportedSimdLevel(), Cap().load(std::memory_order_relaxed));
}

// The exchange returns the previous cap, so a caller can restore it afterwards.
SimdLevel CapSimdLevel(SimdLevel level) { return Cap().exchange(level); }

const char* SimdLevelName(SimdLevel level) {
    switch (level) {
        case SimdLevel::Sse2:
            return "SSE2";
        case SimdLevel::Ssse3:
            return "SSSE3";
        case SimdLevel::Avx2:
            return "AVX2";
        case SimdLevel::Avx512:
            return "AVX-512";
        case SimdLevel::Avx512Vbmi:
            return "AVX-512 VBMI";
        default:
            return "none";
    }
}

}  // namespace orvex
