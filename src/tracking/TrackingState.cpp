#include "tracking/TrackingState.h"

#include <utility>

#include "midi/MidiOutput.h"
#include "modes/Mode.h"
#include "tracking/CsvLog.h"
#include "tracking/VideoRecorder.h"

namespace orvex {

TrackingState::TrackingState() = default;
TrackingState::~TrackingState() = default;

void TrackingState::ApplySettings(const Settings& settings) {
    showThresholdImage = settings.showThresholdImage;
    threshold = settings.threshold;
    invertImage = settings.invertImage;
    filterImage = settings.filterImage;
    zIsAllBlack = settings.zIsAllBlack;
    filterColour.Set(settings.filterColour);
    showSettings = settings.showSettings;
    videoSavePath.Set(settings.videoSavePath);
}

Settings TrackingState::CurrentSettings() const {
    Settings settings;
    settings.midiOutDevice = midiOutput ? midiOutput->ChosenDeviceName() : std::string();
    settings.showThresholdImage = showThresholdImage;
    settings.threshold = threshold;
    settings.invertImage = invertImage;
    settings.filterImage = filterImage;
    settings.zIsAllBlack = zIsAllBlack;
    settings.filterColour = filterColour.Get();
    settings.showSettings = showSettings;
    settings.currentModeIndex = currentModeIndex;
    settings.videoSavePath = videoSavePath.Get();
    return settings;
}

FrameSettings TrackingState::Snapshot() const {
    FrameSettings settings;
    settings.filterImage = filterImage;
    settings.filterColour = filterColour.Get();
    settings.threshold = threshold;
    settings.invertImage = invertImage;
    settings.showThresholdImage = showThresholdImage;
    settings.regionCount = regionCount;
    settings.objectCount = objectCount;
    settings.ranges = ranges.Get();
    settings.zIsAllBlack = zIsAllBlack;
    return settings;
}

void TrackingState::InstallRecorder(std::unique_ptr<VideoRecorder> recorder) {
    videoRecorder = std::move(recorder);
    recording = true;
}

bool TrackingState::EndRecording() {
    recording = false;
    if (!videoRecorder) return false;
    videoRecorder->Stop();  // completes the file
    videoRecorder.reset();
    return true;
}

bool TrackingState::PauseRequested() const {
    return cameraSwitching || modeSwitching || (midiOutput && midiOutput->midiReopening);
}

}  // namespace orvex
