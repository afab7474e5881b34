#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>

#include "settings/KeyValue.h"
#include "settings/Paths.h"

namespace orvex {

namespace {

const char* const settingsFileName = "orvex.cfg";

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Applies one line of the file to settings; the first key that matches
// decides, and a line without a known key changes nothing.
void ApplyLine(const std::string& line, Settings& settings) {
    const Settings defaults;
    if (StartsWith(line, "MIDIOutDevice:")) {
        settings.midiOutDevice = ReadStringValue("MIDIOutDevice", line, "");
    } else if (StartsWith(line, "ShowThresholdImage:")) {
        settings.showThresholdImage =
            ReadBoolValue("ShowThresholdImage", line, defaults.showThresholdImage);
    } else if (StartsWith(line, "Threshold:")) {
        // -1 lets a missing or bad number fall into the range check.
        const int threshold = ReadIntValue("Threshold", line, -1);
        settings.threshold = InRange(threshold, 0, 255) ? threshold : defaults.threshold;
    } else if (StartsWith(line, "InvertImage:")) {
        settings.invertImage = ReadBoolValue("InvertImage", line, defaults.invertImage);
    } else if (StartsWith(line, "FilterImage:")) {
        settings.filterImage = ReadBoolValue("FilterImage", line, defaults.filterImage);
    } else if (StartsWith(line, "ZIsAllBlack:")) {
        settings.zIsAllBlack = ReadBoolValue("ZIsAllBlack", line, defaults.zIsAllBlack);
    } else if (StartsWith(line, "FilterRed:")) {
        const int red = ReadIntValue("FilterRed", line, 0);
        settings.filterColour.red = InRange(red, 0, 255) ? red : 0;
    } else if (StartsWith(line, "FilterGreen:")) {
        const int green = ReadIntValue("FilterGreen", line, 0);
        settings.filterColour.green = InRange(green, 0, 255) ? green : 0;
    } else if (StartsWith(line, "FilterBlue:")) {
        const int blue = ReadIntValue("FilterBlue", line, 0);
        settings.filterColour.blue = InRange(blue, 0, 255) ? blue : 0;
    } else if (StartsWith(line, "ShowSettings:")) {
        settings.showSettings = ReadBoolValue("ShowSettings", line, defaults.showSettings);
    } else if (StartsWith(line, "CurrentModeIndex:")) {
        const int modeIndex = ReadIntValue("CurrentModeIndex", line, 0);
        settings.currentModeIndex = InRange(modeIndex, 0, 1) ? modeIndex : 0;
    } else if (StartsWith(line, "VideoSavePath:")) {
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

bool WriteAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes text to a temporary file beside path and renames it over path, so
// that an interrupted write leaves the previous file as it was.
bool ReplaceFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    ::unlink(temporary.c_str());  // left over from an earlier run with this pid
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return false;
    }
    const bool written = WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

Settings LoadSettingsFile() { return LoadSettingsFile(ProgramDirectory()); }

Settings LoadSettingsFile(const std::string& directory) {
    Settings settings;
    try {
        std::ifstream file(directory + settingsFileName, std::ios::binary);
        if (!file.is_open()) {
            return settings;
        }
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
    } catch (const std::exception&) {
        // An unreadable file gives the defaults, whatever was read of it.
        return Settings{};
    }
    return settings;
}

void SaveSettingsFile(const Settings& settings) { SaveSettingsFile(settings, ProgramDirectory()); }

void SaveSettingsFile(const Settings& settings, const std::string& directory) {
    // Failure is silent by design: the previous file stays as it was.
    ReplaceFile(directory + settingsFileName, FormatSettings(settings));
}

}  // namespace orvex
