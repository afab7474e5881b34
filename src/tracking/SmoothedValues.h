#pragma once

#include <memory>
#include <vector>

#include "image/FrameSettings.h"
#include "image/TrackedObject.h"
#include "smoothing/SmoothingStage.h"
#include "tracking/Camera.h"
#include "tracking/FrameHandOff.h"

namespace orvex {

class Mode;

// The smoothing stage as the worker runs it between the image work and the
// hand-over to the mode: with the current mode's settings, on the frame's
// own time, starting afresh whenever the source, the mode or the mode's
// preset changes. Worker only.
class SmoothedValues {
public:
    // When the frame the camera's last Read gave was taken, in seconds: the
    // source's own time, or the time of the call when it has none.
    static double FrameTimeOf(const Camera& camera);

    // Steadies results in place when mode asks for it. Returns the values of
    // results' objects before mapping, same order: the smoothed ones, or
    // measures as they are when the mode smooths nothing. Outputs of full
    // precision read them from here.
    const std::vector<ObjectMeasure>& Apply(std::vector<TrackedObject>& results,
                                            const std::vector<ObjectMeasure>& measures, double time,
                                            const std::shared_ptr<Camera>& camera, const Mode* mode,
                                            const FrameSettings& settings, int width, int height);

    // The last Apply's first object, measured and smoothed.
    const SmoothingSample& Sample() const { return sample; }

private:
    // True when the frames before were of another source, mode or preset.
    bool SourceChanged(const std::shared_ptr<Camera>& camera, const Mode* mode);

    SmoothingStage stage;
    bool stageUsed = false;
    std::weak_ptr<Camera> lastCamera;
    const Mode* lastMode = nullptr;
    unsigned lastPresetLoads = 0;
    SmoothingSample sample;
};

}  // namespace orvex
