#include "tracking/SteadyValues.h"

#include <chrono>
#include <cmath>

#include "modes/Mode.h"

namespace orvex {

double SteadyValues::FrameTimeOf(const Camera& camera) {
    const double time = camera.FrameTime();
    if (std::isfinite(time)) return time;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SteadyValues::SourceChanged(const std::shared_ptr<Camera>& camera, const Mode* mode) {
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

const std::vector<ObjectMeasure>& SteadyValues::Apply(
    std::vector<TrackedObject>& results, const std::vector<ObjectMeasure>& measures, double time,
    const std::shared_ptr<Camera>& camera, const Mode* mode, const FrameSettings& settings,
    int width, int height) {
    const SteadySettings steady = mode != nullptr ? mode->Steady() : SteadySettings{};
    // A source whose time goes back started again (a video file from its
    // start): it is steadied as on its first run.
    const bool restarted = sample.time > time;
    const bool changed = SourceChanged(camera, mode) || restarted;
    const bool wanted = SteadyingStage::Wanted(steady, settings);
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
        if (sample.present) sample.steadied = measures.front();
        return measures;
    }
    stage.Apply(results, measures, time, steady, settings, width, height);
    const std::vector<ObjectMeasure>& steadied = stage.Measures();
    sample.present = !steadied.empty();
    if (sample.present) sample.steadied = steadied.front();
    return steadied;
}

}  // namespace orvex
