#pragma once

#include <string>

#include "settings/ImageSettings.h"
#include "settings/PlaySettings.h"

namespace orvex {

// Everything orvex.cfg holds. The initial values are the defaults a missing
// file or a bad value gives.
struct Settings : ImageSettings {
    std::string midiOutDevice;
    bool showSettings = false;
    int currentModeIndex = 0;
    std::string videoSavePath;
    // Not in orvex.cfg: kept in the Play menu's file beside it.
    PlaySettings play;
    bool operator==(const Settings&) const = default;
};

// Reads and writes directory + "orvex.cfg" (and the Play menu's file beside
// it, see PlaySettings.h); SaveSettingsFile's directory defaults to
// ProgramDirectory(). A missing or unreadable file reads as the defaults; a
// file that cannot be written stays as it was and leaves a line in the log.
Settings LoadSettingsFile(const std::string& directory);
void SaveSettingsFile(const Settings& settings);
void SaveSettingsFile(const Settings& settings, const std::string& directory);

}  // namespace orvex
