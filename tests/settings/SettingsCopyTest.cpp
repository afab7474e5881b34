// The live values the worker reads and the settings record they are saved
// from and restored to: nothing is lost or changed on the way, and a fresh
// state starts at the file's defaults.

#include <gtest/gtest.h>

#include "settings/SettingsFile.h"
#include "tracking/TrackingState.h"

namespace orvex {
namespace {

// Every persisted value the state keeps differs from its default.
Settings Unusual() {
    Settings settings;
    settings.showThresholdImage = true;
    settings.threshold = 17;
    settings.invertImage = false;
    settings.filterImage = true;
    settings.zIsAllBlack = true;
    settings.filterColour = {1, 2.5, 255};
    settings.showSettings = true;
    settings.currentModeIndex = 1;
    settings.videoSavePath = "/clips/";
    return settings;
}

TEST(SettingsCopy, FreshStateHoldsTheDefaults) {
    const TrackingState state;
    // The device name comes from the MIDI output, which a fresh state has not.
    EXPECT_EQ(state.CurrentSettings(), Settings{});
    EXPECT_EQ(static_cast<const ImageSettings&>(state.Snapshot()), ImageSettings{});
}

TEST(SettingsCopy, AppliedSettingsComeBackWholeAndReachTheFrameSnapshot) {
    TrackingState state;
    const Settings settings = Unusual();
    state.ApplySettings(settings);
    // The mode index is the window's to resolve against its list of modes.
    state.SetCurrentModeIndex(settings.currentModeIndex);
    EXPECT_EQ(state.CurrentSettings(), settings);
    EXPECT_EQ(static_cast<const ImageSettings&>(state.Snapshot()),
              static_cast<const ImageSettings&>(settings));
}

}  // namespace
}  // namespace orvex
