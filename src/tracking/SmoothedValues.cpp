#include "tracking/SmoothedValues.h"

#include <chrono>
#include <cmath>

#include "modes/Mode.h"

namespace orvex {

double SmoothedValues::FrameTimeOf(const Camera& camera) {
    const double time = camera.FrameTime();
    if (std::isfinite(time)) return time;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SmoothedValues::SourceChanged(const std::shared_ptr<Camera>& camera, const Mode* mode) {
    // Compared by owner: a new camera may take the old one's address, never
    // its control block, which lastCamera keeps.
    const bool sameCamera = !lastCamera.owner_before(camera) && !camera.owner_before(lastCamera);
    const unsigned presetLoads = mode != nullptr ? mode->PresetLoads() : 0;
    const bool changed = !sameCamera || mode != lastMode || presetLoads != lastPresetLoads;
    lastCamera = camera;
    lastMode = mode;
    lastPresetLoads = presetLoads;
    return changed;
}

const std::vector<ObjectMeasure>& SmoothedValues::Apply(
    std::vector<TrackedObject>& results, const std::vector<ObjectMeasure>& measures, double time,
    const std::shared_ptr<Camera>& camera, const Mode* mode, const FrameSettings& settings,
    int width, int height) {
    const SmoothingSettings smoothing = mode != nullptr ? mode->Smoothing() : SmoothingSettings{};
    // A source whose time goes back started again (a video file from its
    // start): it is smoothed as on its first run.
    const bool restarted = sample.time > time;
    const bool changed = SourceChanged(camera, mode) || restarted;
    const bool wanted = SmoothingStage::Wanted(smoothing, settings);
    // Off, the stage forgets too, so that turning it on starts afresh.
    if (changed || !wanted) stageUsed = false;
    if (wanted && !stageUsed) {
        stage.Reset(camera ? camera->NominalFrameRate() : 0);
        stageUsed = true;
    }

    sample.time = time;
    sample.width = width;
    sample.height = height;
    sample.present = !measures.empty();
    if (sample.present) sample.measured = measures.front();
    if (!wanted) {
        if (sample.present) sample.smoothed = measures.front();
        return measures;
    }
    stage.Apply(results, measures, time, smoothing, settings, width, height);
    const std::vector<ObjectMeasure>& smoothed = stage.Measures();
    sample.present = !smoothed.empty();
    if (sample.present) sample.smoothed = smoothed.front();
    return smoothed;
}

}  // namespace orvex
