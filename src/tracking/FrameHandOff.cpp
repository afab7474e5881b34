/*
 * Carries each processed frame from the worker to the GUI thread. Deposit scales and converts the
 * picture outside the lock, then swaps it into the slot under the mutex. Take swaps it out again,
 * so buffers change hands without copying pixels.
 */
#include "tracking/FrameHandOff.h"

#include <algorithm>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "image/RgbPicture.h"

namespace orvex {

void FrameHandOff::SetNotify(std::function<void()> newNotify) {
    std::lock_guard lock(mutex);
    notify = std::move(newNotify);
}

void FrameHandOff::SetDisplaySize(int width, int height) {
    // One atomic store, so Deposit never pairs a width from one call with a height from another;
    // 1920 x 1080 is stored as (1920 << 32) | 1080, and negatives become 0.
    displaySize = std::uint64_t{static_cast<std::uint32_t>(std::max(width, 0))} << 32 |
                  static_cast<std::uint32_t>(std::max(height, 0));
}

void FrameHandOff::Deposit(const cv::Mat& bgrPicture, const AxisValues& axisValues,
                           const SmoothingSample& smoothing) {
    // The conversion runs outside the lock; resize and the RGB conversion
    // reuse their targets' storage while the size stays the same, and the
    // conversion always writes its target continuous.
    const cv::Mat* source = &bgrPicture;
    const std::uint64_t size = displaySize;
    const int width = static_cast<int>(size >> 32);
    const int height = static_cast<int>(size & 0xffffffffu);
    // Only shrinks, and each side separately: display 1280 x 720 with a 1024 x 1080 picture
    // resizes to 1024 x 720.
    if (!bgrPicture.empty() && width > 0 && height > 0 &&
        (width < bgrPicture.cols || height < bgrPicture.rows)) {
        cv::resize(bgrPicture, scaled,
                   cv::Size(std::min(width, bgrPicture.cols), std::min(height, bgrPicture.rows)), 0,
                   0, cv::INTER_AREA);
        source = &scaled;
    }
    if (source->empty()) {
        // An empty source leaves scratch empty, so the slot then holds an empty picture.
        scratch.release();
    } else {
        ToRgb(*source, scratch);
    }

    std::function<void()> wake;
    {
        std::lock_guard lock(mutex);
        // The slot's previous buffer becomes scratch for the next Deposit.
        std::swap(scratch, slot.picture);
        slot.axisValues = axisValues;
        slot.smoothing = smoothing;
        if (!pending) wake = notify;
        pending = true;
    }
    // notify runs after the lock is released, so a Take it triggers cannot wait on this mutex.
    if (wake) wake();
}

bool FrameHandOff::Take(DisplayFrame& frame) {
    std::lock_guard lock(mutex);
    if (!pending) return false;
    std::swap(frame.picture, slot.picture);
    frame.axisValues = slot.axisValues;
    frame.smoothing = slot.smoothing;
    pending = false;
    return true;
}

bool FrameHandOff::Pending() const {
    std::lock_guard lock(mutex);
    return pending;
}

}  // namespace orvex
