#pragma once

#include <string>

namespace orvex {

struct FilterColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const FilterColour&) const = default;
};

struct Settings {
    std::string midiOutDevice;
    bool showThresholdImage = false;
    int threshold = 224;
    bool invertImage = true;
    bool filterImage = false;
    bool zIsAllBlack = false;
    FilterColour filterColour;
    bool showSettings = false;
    int currentModeIndex = 0;
    std::string videoSavePath;
    bool operator==(const Settings&) const = default;
};

// Reads and writes directory + "orvex.cfg"; SaveSettingsFile's directory
// defaults to ProgramDirectory(). A missing or unreadable file reads as the
// defaults.
Settings LoadSettingsFile(const std::string& directory);
void SaveSettingsFile(const Settings& settings);
void SaveSettingsFile(const Settings& settings, const std::string& directory);

}  // namespace orvex
