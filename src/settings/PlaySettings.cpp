#include "settings/PlaySettings.h"

#include <locale>
#include <optional>
#include <sstream>

#include "settings/KeyValue.h"
#include "settings/Paths.h"
#include "settings/RegularFile.h"

namespace orvex {

namespace {

const char* const playFileName = "orvex-play.cfg";

// One line of the file: its key and the field it fills, in the order written.
struct PlayLine {
    const char* key;
    bool PlaySettings::*field;
};

const PlayLine playLines[] = {
    {"SendChangesOnly", &PlaySettings::sendChangesOnly},
    {"RecordInRealTime", &PlaySettings::recordInRealTime},
};

std::string FormatPlaySettings(const PlaySettings& settings) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    for (const PlayLine& line : playLines) {
        text << line.key << ':' << (settings.*line.field ? 1 : 0) << '\n';
    }
    return text.str();
}

}  // namespace

PlaySettings LoadPlaySettingsFile(const std::string& directory) {
    PlaySettings settings;
    const std::optional<std::string> text = ReadSmallRegularFile(directory + playFileName);
    if (!text) return settings;
    static const PlaySettings defaults;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const PlayLine& entry : playLines) {
            if (!line.starts_with(std::string(entry.key) + ':')) continue;
            settings.*entry.field = ReadBoolValue(entry.key, line, defaults.*entry.field);
            break;
        }
    }
    return settings;
}

bool SavePlaySettingsFile(const PlaySettings& settings, const std::string& directory) {
    const std::string path = directory + playFileName;
    if (settings == PlaySettings{} && !FileExists(path)) return true;
    return ReplaceFileContents(path, FormatPlaySettings(settings));
}

}  // namespace orvex
