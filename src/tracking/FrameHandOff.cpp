#include "tracking/FrameHandOff.h"

#include <utility>

#include "image/RgbPicture.h"

namespace orvex {

void FrameHandOff::SetNotify(std::function<void()> newNotify) {
    std::lock_guard lock(mutex);
    notify = std::move(newNotify);
}

void FrameHandOff::Deposit(const cv::Mat& bgrPicture, const AxisValues& axisValues,
                           const SteadySample& steady) {
    // The conversion runs outside the lock; it reuses scratch's storage
    // while the size stays the same, and always writes it continuous.
    if (bgrPicture.empty()) {
        scratch.release();
    } else {
        ToRgb(bgrPicture, scratch);
    }

    std::function<void()> wake;
    {
        std::lock_guard lock(mutex);
        std::swap(scratch, slot.picture);
        slot.axisValues = axisValues;
        slot.steady = steady;
        if (!pending) wake = notify;
        pending = true;
    }
    if (wake) wake();
}

bool FrameHandOff::Take(DisplayFrame& frame) {
    std::lock_guard lock(mutex);
    if (!pending) return false;
    std::swap(frame.picture, slot.picture);
    frame.axisValues = slot.axisValues;
    frame.steady = slot.steady;
    pending = false;
    return true;
}

bool FrameHandOff::Pending() const {
    std::lock_guard lock(mutex);
    return pending;
}

}  // namespace orvex
