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

SwapRedBlueRow SwapRedBlueRowFor(SimdLevel level) {
#if ORVEX_X86_64_KERNELS
    if (level >= SimdLevel::Avx512) return SwapRedBlueRowAvx512;
#endif
    (void)level;
    return nullptr;
}

}  // namespace orvex::kernels
