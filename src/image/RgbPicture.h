#pragma once

#include <opencv2/core.hpp>

namespace orvex {

// The picture as a window shows it: RGB with gap-free rows, written into rgb
// (whose storage is reused while the size stays). Byte for byte the library's
// BGR-to-RGB conversion, or grey-to-RGB for a one-channel picture; on
// processors with AVX-512 a kernel of this program's does the BGR ones at
// memory speed, since every frame goes through here.
void ToRgb(const cv::Mat& picture, cv::Mat& rgb);

}  // namespace orvex
