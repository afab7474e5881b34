#pragma once

// The vector kernels exist on x86-64 only; elsewhere the scalar ones run.
#if defined(__x86_64__)
#define ORVEX_X86_64_KERNELS 1
#else
#define ORVEX_X86_64_KERNELS 0
#endif

namespace orvex {

// The instruction sets the per-row image kernels come in, lowest first. The
// program runs on any x86-64, whose baseline is SSE2; the better kernels are
// chosen once the processor has said what it runs.
// Avx512 stands for AVX-512 F together with BW (the byte and word forms);
// Avx512Vbmi adds VBMI's byte permutes across the whole register.
enum class SimdLevel { None, Sse2, Ssse3, Avx2, Avx512, Avx512Vbmi };

// The best level this processor runs (None off x86-64).
SimdLevel SupportedSimdLevel();

// The level the kernels use now: the supported one, unless a lower cap is set.
SimdLevel ActiveSimdLevel();

// For tests and benchmarks: lets the kernels use at most `level` (never more
// than the processor runs) and returns the previous cap. The program never
// calls it.
SimdLevel CapSimdLevel(SimdLevel level);

const char* SimdLevelName(SimdLevel level);

}  // namespace orvex
