#include "settings/SettingsFile.h"

#include <fstream>
#include <locale>
#include <optional>
#include <sstream>

#include "settings/KeyValue.h"
#include "settings/Paths.h"
#include "settings/RegularFile.h"

namespace orvex {

namespace {

const char* const settingsFileName = "orvex.cfg";

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Applies one line of the file to settings; the first key that matches
// decides, and a line without a known key changes nothing.
void ApplyLine(const std::string& line, Settings& settings) {
    const Settings defaults;
    if (line.starts_with("MIDIOutDevice:")) {
        settings.midiOutDevice = ReadStringValue("MIDIOutDevice", line, "");
    } else if (line.starts_with("ShowThresholdImage:")) {
        settings.showThresholdImage =
            ReadBoolValue("ShowThresholdImage", line, defaults.showThresholdImage);
    } else if (line.starts_with("Threshold:")) {
        // -1 lets a missing or bad number fall into the range check.
        const int threshold = ReadIntValue("Threshold", line, -1);
        settings.threshold = InRange(threshold, 0, 255) ? threshold : defaults.threshold;
    } else if (line.starts_with("InvertImage:")) {
        settings.invertImage = ReadBoolValue("InvertImage", line, defaults.invertImage);
    } else if (line.starts_with("FilterImage:")) {
        settings.filterImage = ReadBoolValue("FilterImage", line, defaults.filterImage);
    } else if (line.starts_with("ZIsAllBlack:")) {
        settings.zIsAllBlack = ReadBoolValue("ZIsAllBlack", line, defaults.zIsAllBlack);
    } else if (line.starts_with("FilterRed:")) {
        const int red = ReadIntValue("FilterRed", line, 0);
        settings.filterColour.red = InRange(red, 0, 255) ? red : 0;
    } else if (line.starts_with("FilterGreen:")) {
        const int green = ReadIntValue("FilterGreen", line, 0);
        settings.filterColour.green = InRange(green, 0, 255) ? green : 0;
    } else if (line.starts_with("FilterBlue:")) {
        const int blue = ReadIntValue("FilterBlue", line, 0);
        settings.filterColour.blue = InRange(blue, 0, 255) ? blue : 0;
    } else if (line.starts_with("ShowSettings:")) {
        settings.showSettings = ReadBoolValue("ShowSettings", line, defaults.showSettings);
    } else if (line.starts_with("CurrentModeIndex:")) {
        const int modeIndex = ReadIntValue("CurrentModeIndex", line, 0);
        settings.currentModeIndex = InRange(modeIndex, 0, 1) ? modeIndex : 0;
    } else if (line.starts_with("VideoSavePath:")) {
        settings.videoSavePath = ReadStringValue("VideoSavePath", line, "");
    }
}

// A string value ends at the first line break: anything after it would be
// read back as a line of its own.
std::string SingleLine(const std::string& value) {
    return value.substr(0, value.find_first_of("\r\n"));
}

std::string FormatSettings(const Settings& settings) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "MIDIOutDevice:" << SingleLine(settings.midiOutDevice) << '\n'
         << "ShowThresholdImage:" << (settings.showThresholdImage ? 1 : 0) << '\n'
         << "Threshold:" << settings.threshold << '\n'
         << "InvertImage:" << (settings.invertImage ? 1 : 0) << '\n'
         << "FilterImage:" << (settings.filterImage ? 1 : 0) << '\n'
         << "ZIsAllBlack:" << (settings.zIsAllBlack ? 1 : 0) << '\n'
         << "FilterRed:" << settings.filterColour.red << '\n'
         << "FilterGreen:" << settings.filterColour.green << '\n'
         << "FilterBlue:" << settings.filterColour.blue << '\n'
         << "ShowSettings:" << (settings.showSettings ? 1 : 0) << '\n'
         << "CurrentModeIndex:" << settings.currentModeIndex << '\n'
         << "VideoSavePath:" << SingleLine(settings.videoSavePath) << '\n';
    return text.str();
}

}  // namespace

Settings LoadSettingsFile(const std::string& directory) {
    Settings settings;
    // Never blocks on a FIFO or reads a device without end: anything but a
    // small regular file is unreadable and gives the defaults.
    const std::optional<std::string> content = ReadSmallRegularFile(directory + settingsFileName);
    if (!content) {
        return settings;
    }
    std::istringstream file(*content);
    std::string line;
    while (std::getline(file, line)) {
        // A file written with CR LF line ends reads the same as one with LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            ApplyLine(line, settings);
        }
    }
    // A read error (a directory in the file's place, a failing device) gives
    // the defaults, whatever was read before it.
    if (file.bad()) {
        return Settings{};
    }
    return settings;
}

void SaveSettingsFile(const Settings& settings) { SaveSettingsFile(settings, ProgramDirectory()); }

void SaveSettingsFile(const Settings& settings, const std::string& directory) {
    // Failure is silent by design: the previous file stays as it was.
    ReplaceFileContents(directory + settingsFileName, FormatSettings(settings));
}

}  // namespace orvex
