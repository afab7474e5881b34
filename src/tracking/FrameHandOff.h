#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include <opencv2/core.hpp>

#include "image/TrackedObject.h"
#include "tracking/ModeHandOver.h"

namespace orvex {

// The first object's values of a frame as measured and as smoothed, before
// mapping, for the Smoothing window's plot.
struct SmoothingSample {
    double time = 0;       // when the frame was taken, seconds
    bool present = false;  // false: no object in this frame
    ObjectMeasure measured;
    ObjectMeasure smoothed;
    int width = 0;  // the frame's size, the scale of the centres
    int height = 0;
};

// What the window shows after a frame: the picture, RGB with gap-free rows
// (ready to wrap in a toolkit image), the values of the axis panels and the
// smoothing values.
struct DisplayFrame {
    // CV_8UC3, RGB, continuous, at most the display size; empty until the
    // first frame
    cv::Mat picture;
    AxisValues axisValues;
    SmoothingSample smoothing;
};

// A one-slot mailbox from the worker to the GUI thread. Only the newest frame
// waits; an older one that was never taken is overwritten, so memory stays
// bounded however fast the camera runs. The worker calls notify only when it
// fills an empty slot, so at most one wake-up is ever pending; the GUI thread
// answers it with Take. Three picture buffers circulate (worker, slot, GUI)
// and are reused, so an unchanging frame size allocates nothing per frame.
class FrameHandOff {
public:
    // notify runs on the worker thread and must not block: post a call to
    // the GUI thread and return.
    void SetNotify(std::function<void()> notify);

    // The size the window shows pictures at; 0 x 0 (the default) shows them
    // as they come. A larger picture is scaled down to it on the worker, so
    // the GUI thread and the display server never move more than the screen
    // holds (a 3840 x 2160 source is 33 MB a frame at full size).
    void SetDisplaySize(int width, int height);

    // Worker: converts the BGR picture into the slot together with the
    // values, replacing whatever is still waiting there; scaled down to the
    // display size when that is smaller.
    void Deposit(const cv::Mat& bgrPicture, const AxisValues& axisValues,
                 const SmoothingSample& smoothing = {});

    // GUI thread: swaps the newest content into frame and empties the slot;
    // false (frame untouched) when nothing new has arrived. frame's previous
    // picture buffer goes back into circulation, so keep no other reference
    // to its pixels once Take is called again.
    bool Take(DisplayFrame& frame);

    // True while a deposited frame waits to be taken.
    bool Pending() const;

private:
    mutable std::mutex mutex;
    std::function<void()> notify;
    DisplayFrame slot;
    bool pending = false;
    cv::Mat scratch;  // the worker's conversion target, only touched by Deposit
    cv::Mat scaled;   // the worker's scaled picture, only touched by Deposit
    // Width in the high half, height in the low: read and written whole.
    std::atomic<std::uint64_t> displaySize{0};
};

}  // namespace orvex
