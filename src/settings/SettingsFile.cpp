#include "settings/SettingsFile.h"

#include <locale>
#include <optional>
#include <sstream>
#include <variant>

#include "base/KeyValue.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/RegularFile.h"

namespace orvex {

namespace {

const char* const settingsFileName = "orvex.cfg";

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// One line of the file: its key (without the colon) and the field it fills.
// A number outside low..high, or a value its reader cannot take, gives the
// field's default: its value in a default-constructed Settings. The filter
// colours are stored as floating point but read as integers.
struct SettingsLine {
    const char* key;
    std::variant<std::string Settings::*, bool Settings::*, int Settings::*, double FilterColour::*>
        field;
    int low = 0;
    int high = 0;
};

// The twelve settings in the order they are written; a line read takes the
// first key it starts with.
const SettingsLine settingsLines[] = {
    {"MIDIOutDevice", &Settings::midiOutDevice},
    {"ShowThresholdImage", &Settings::showThresholdImage},
    {"Threshold", &Settings::threshold, 0, 255},
    {"InvertImage", &Settings::invertImage},
    {"FilterImage", &Settings::filterImage},
    {"ZIsAllBlack", &Settings::zIsAllBlack},
    {"FilterRed", &FilterColour::red, 0, 255},
    {"FilterGreen", &FilterColour::green, 0, 255},
    {"FilterBlue", &FilterColour::blue, 0, 255},
    {"ShowSettings", &Settings::showSettings},
    {"CurrentModeIndex", &Settings::currentModeIndex, 0, 1},  // incremental or note
    {"VideoSavePath", &Settings::videoSavePath},
};

int ReadNumber(const SettingsLine& entry, const std::string& line, int defaultValue) {
    const int value = ReadIntValue(entry.key, line, defaultValue);
    return value >= entry.low && value <= entry.high ? value : defaultValue;
}

// Applies one line of the file to settings; a line without a known key
// changes nothing.
void ApplyLine(const std::string& line, Settings& settings) {
    static const Settings defaults;
    for (const SettingsLine& entry : settingsLines) {
        if (!HasKey(line, entry.key)) continue;
        std::visit(Overloaded{
                       [&](std::string Settings::*field) {
                           settings.*field = ReadStringValue(entry.key, line, defaults.*field);
                       },
                       [&](bool Settings::*field) {
                           settings.*field = ReadBoolValue(entry.key, line, defaults.*field);
                       },
                       [&](int Settings::*field) {
                           settings.*field = ReadNumber(entry, line, defaults.*field);
                       },
                       [&](double FilterColour::*field) {
                           settings.filterColour.*field = ReadNumber(
                               entry, line, static_cast<int>(defaults.filterColour.*field));
                       },
                   },
                   entry.field);
        return;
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
    for (const SettingsLine& entry : settingsLines) {
        text << entry.key << ':';
        std::visit(Overloaded{
                       [&](std::string Settings::*field) { text << SingleLine(settings.*field); },
                       [&](bool Settings::*field) { text << (settings.*field ? 1 : 0); },
                       [&](int Settings::*field) { text << settings.*field; },
                       // The stream's default format: 255 and 127.5, no trailing zeros.
                       [&](double FilterColour::*field) { text << settings.filterColour.*field; },
                   },
                   entry.field);
        text << '\n';
    }
    return text.str();
}

}  // namespace

Settings LoadSettingsFile(const std::string& directory) {
    Settings settings;
    // Never blocks on a FIFO or reads a device without end: anything but a
    // small regular file is unreadable and gives the defaults.
    settings.play = LoadPlaySettingsFile(directory);
    const std::optional<std::string> text = ReadSmallRegularFile(directory + settingsFileName);
    if (!text) {
        return settings;
    }
    for (const std::string& line : KeyValueLines(*text)) ApplyLine(line, settings);
    return settings;
}

void SaveSettingsFile(const Settings& settings) { SaveSettingsFile(settings, ProgramDirectory()); }

void SaveSettingsFile(const Settings& settings, const std::string& directory) {
    // The run goes on either way, and the previous files stay as they were.
    const std::string path = directory + settingsFileName;
    if (!ReplaceFileContents(path, FormatSettings(settings))) {
        LogLine("settings not saved: cannot write " + path);
    }
    if (!SavePlaySettingsFile(settings.play, directory)) {
        LogLine("settings not saved: cannot write " + directory + playSettingsFileName);
    }
}

}  // namespace orvex
