#pragma once

// What stands in front of the camera during a performance: dark squares on a
// white background, moved by the test (GUI thread) and filmed frame by frame
// by a synthetic camera on the worker thread.
//
//   Stage stage(cv::Size(320, 240));
//   ... camera = SyntheticCamera(options, stage.Script()) ...
//   stage.Arrange({{80, 60}});          // one object in the top-left quadrant
//   wait until stage.FramesOfArrangement() >= 4
//
// The camera films without the iteration mutex, and a command may come
// between filming a frame and processing it: the frame is then processed in
// the mode current after the command, or dropped when the camera was
// replaced. So frames are counted per mode when their processing begins
// (FrameBegun, under that mutex), where the mode switch cannot come between.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include <opencv2/core.hpp>

#include "support/SyntheticCamera.h"
#include "tracking/TrackingState.h"

namespace orvex::test {

class Stage {
public:
    // Side of every square: its area (1600 pixels) is well above the 50
    // pixels an object needs.
    static constexpr int objectSide = 40;

    explicit Stage(cv::Size size) : size(size) {}

    // From the next frame on, one square centred on each point (the centre
    // the tracking measures is exactly this point).
    void Arrange(std::vector<cv::Point> centres) {
        SyntheticScene next;
        for (const cv::Point& centre : centres) {
            next.objects.push_back({cv::Rect(centre.x - objectSide / 2, centre.y - objectSide / 2,
                                             objectSide, objectSide)});
        }
        std::lock_guard lock(mutex);
        scene = std::move(next);
        framesOfArrangement = 0;
    }

    // Frames filmed since the last Arrange.
    std::uint64_t FramesOfArrangement() const {
        std::lock_guard lock(mutex);
        return framesOfArrangement;
    }

    // From now on each processed frame notes the state's current mode.
    void WatchModes(const TrackingState* watched) { state = watched; }

    // Worker, holding the iteration mutex: the frame filmed last is being
    // processed now.
    void FrameBegun() {
        std::lock_guard lock(mutex);
        const TrackingState* watched = state;
        if (watched != nullptr && lastFilmedHadObjects) {
            const int mode = watched->CurrentModeIndex();
            if (mode >= 0 && mode < 2) ++framesWithObjects[mode];
        }
    }

    // Frames processed with at least one object while mode index `mode` was current.
    std::uint64_t FramesWithObjectsIn(int mode) const {
        std::lock_guard lock(mutex);
        return mode >= 0 && mode < 2 ? framesWithObjects[mode] : 0;
    }

    cv::Size Size() const { return size; }

    // The camera's script; it films whatever is arranged at that moment.
    SceneScript Script() {
        return [this](std::uint64_t) { return Film(); };
    }

private:
    SyntheticScene Film() {
        std::lock_guard lock(mutex);
        ++framesOfArrangement;
        lastFilmedHadObjects = !scene.objects.empty();
        return scene;
    }

    const cv::Size size;
    mutable std::mutex mutex;
    SyntheticScene scene;  // white, empty
    std::uint64_t framesOfArrangement = 0;
    bool lastFilmedHadObjects = false;
    std::uint64_t framesWithObjects[2] = {0, 0};
    std::atomic<const TrackingState*> state{nullptr};
};

}  // namespace orvex::test
