#include "image/PixelKernels.h"

namespace orvex::kernels {

ColourFilterRow ColourFilterRowFor(SimdLevel level) {
#if ORVEX_X86_64_KERNELS
    switch (level) {
        case SimdLevel::Avx512Vbmi:
            return ColourFilterRowAvx512Vbmi;
        case SimdLevel::Avx512:
            return ColourFilterRowAvx512;
        case SimdLevel::Avx2:
            return ColourFilterRowAvx2;
        case SimdLevel::Ssse3:
            return ColourFilterRowSsse3;
        case SimdLevel::Sse2:
            return ColourFilterRowSse2;
        default:
            break;
    }
#endif
    (void)level;
    return ColourFilterRowScalar;
}

GreyThresholdRow GreyThresholdRowFor(SimdLevel level) {
#if ORVEX_X86_64_KERNELS
    switch (level) {
        // VBMI's permutes bring nothing to the threshold, which needs no
        // channel planes.
        case SimdLevel::Avx512Vbmi:
        case SimdLevel::Avx512:
            return GreyThresholdRowAvx512;
        case SimdLevel::Avx2:
            return GreyThresholdRowAvx2;
        case SimdLevel::Ssse3:
            return GreyThresholdRowSsse3;
        case SimdLevel::Sse2:
            return GreyThresholdRowSse2;
        default:
            break;
    }
#endif
    (void)level;
    return GreyThresholdRowScalar;
}

FindOtherByte FindOtherByteFor(SimdLevel level) {
#if ORVEX_X86_64_KERNELS
    // The scan stops at the first change, which is seldom far: wider vectors
    // than AVX2's bring nothing, and SSSE3 has nothing to add to SSE2.
    if (level >= SimdLevel::Avx2) return FindOtherByteAvx2;
    if (level >= SimdLevel::Sse2) return FindOtherByteSse2;
#endif
    (void)level;
    return FindOtherByteScalar;
}

SwapRedBlueRow SwapRedBlueRowFor(SimdLevel level) {
#if ORVEX_X86_64_KERNELS
    if (level >= SimdLevel::Avx512) return SwapRedBlueRowAvx512;
#endif
    (void)level;
    return nullptr;
}

}  // namespace orvex::kernels
