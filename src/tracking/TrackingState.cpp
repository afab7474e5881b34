/*
 * Moves values between TrackingState's atomics and whole records: ApplySettings loads a settings
 * record into the live values, CurrentSettings builds the record written at shutdown, and Snapshot
 * builds one frame's FrameSettings. Two local helpers hold the field-by-field image copies that
 * both directions share. The recorder slot changes together with the recording flag, and the old
 * recorder is handed back to the caller to finish.
 */
#include "tracking/TrackingState.h"

#include <utility>

#include "midi/MidiOutput.h"
#include "modes/Mode.h"
#include "outputs/CsvLog.h"
#include "outputs/OscOutput.h"
#include "outputs/VideoRecorder.h"

namespace orvex {

namespace {

// The only field-by-field copies between the live image switches and a
// settings record: the settings file and every frame's snapshot use them.
ImageSettings CurrentImageSettings(const TrackingState& state) {
    // Each field is its own atomic read, so a GUI change made between two reads can show in one
    // field and not in another.
    ImageSettings settings;
    settings.showThresholdImage = state.ShowThresholdImage();
    settings.threshold = state.Threshold();
    settings.invertImage = state.InvertImage();
    settings.filterImage = state.FilterImage();
    settings.zIsAllBlack = state.ZIsAllBlack();
    settings.filterColour = state.GetFilterColour();
    return settings;
}

void SetImageSettings(TrackingState& state, const ImageSettings& settings) {
    state.SetShowThresholdImage(settings.showThresholdImage);
    state.SetThreshold(settings.threshold);
    state.SetInvertImage(settings.invertImage);
    state.SetFilterImage(settings.filterImage);
    state.SetZIsAllBlack(settings.zIsAllBlack);
    state.SetFilterColour(settings.filterColour);
}

}  // namespace

TrackingState::TrackingState() = default;
TrackingState::~TrackingState() = default;

void TrackingState::ApplySettings(const Settings& settings) {
    // Passes settings as its ImageSettings base; the MIDI device name and mode index are left
    // untouched.
    SetImageSettings(*this, settings);
    showSettings = settings.showSettings;
    videoSavePath.Set(settings.videoSavePath);
    play.Set(settings.play);
}

Settings TrackingState::CurrentSettings() const {
    Settings settings;
    // Assigns only the ImageSettings base part; the fields below fill the rest.
    static_cast<ImageSettings&>(settings) = CurrentImageSettings(*this);
    // Without a MIDI output the device name is written empty.
    settings.midiOutDevice = midiOutput ? midiOutput->ChosenDeviceName() : std::string();
    settings.showSettings = showSettings;
    settings.currentModeIndex = currentModeIndex;
    settings.videoSavePath = videoSavePath.Get();
    settings.play = play.Get();
    return settings;
}

FrameSettings TrackingState::Snapshot() const {
    FrameSettings settings;
    static_cast<ImageSettings&>(settings) = CurrentImageSettings(*this);
    // Without a current mode, the counts and ranges keep FrameSettings' defaults.
    if (const Mode* mode = CurrentModeOrNull()) {
        settings.regionCount = mode->RegionCount();
        settings.objectCount = mode->ObjectCount();
        settings.ranges = mode->GetRanges();
    }
    return settings;
}

Mode* TrackingState::CurrentModeOrNull() const {
    // Read once, so the check and the lookup use the same index even if another thread sets it
    // meanwhile; with 3 modes, index 3 or -1 gives null.
    const int index = currentModeIndex;
    if (index < 0 || index >= static_cast<int>(modes.size())) return nullptr;
    return modes[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<VideoRecorder> TrackingState::InstallRecorder(
    std::unique_ptr<VideoRecorder> recorder) {
    // The previous recorder is returned, not stopped here, so its file is completed outside the
    // worker's frame.
    std::unique_ptr<VideoRecorder> previous = std::exchange(videoRecorder, std::move(recorder));
    recording = true;
    return previous;
}

std::unique_ptr<VideoRecorder> TrackingState::TakeRecorder() {
    // After the move the slot is null, so a second call returns null.
    recording = false;
    return std::move(videoRecorder);
}

}  // namespace orvex
