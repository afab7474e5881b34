/*
 * Loads and saves the Play menu settings as "Key:value" lines, driven by one table that pairs each
 * key with a member pointer of PlaySettings. Formatting walks the table in order and writes each
 * field according to its type. Loading matches each line of the file to a table entry and reads
 * its value, falling back per field to a default-constructed PlaySettings. After reading, a port
 * outside 1..65535 is replaced by the default port of the format that was read.
 */
#include "settings/PlaySettings.h"

#include <locale>
#include <optional>
#include <sstream>
#include <type_traits>
#include <variant>

#include "base/KeyValue.h"
#include "base/Paths.h"
#include "base/RegularFile.h"

namespace orvex {

namespace {

// One line of the file: its key and the field it fills, in the order written.
struct PlayLine {
    const char* key;
    // The alternative held picks the branch in WriteValue and ReadValue; a member type that is not
    // bool, string or OscFormat falls to the int branch of both.
    std::variant<bool PlaySettings::*, int PlaySettings::*, std::string PlaySettings::*,
                 OscFormat PlaySettings::*>
        field;
};

// Lines are written in this order; reading tries entries in this order and stops at the first
// whose key the line has.
const PlayLine playLines[] = {
    {"SendChangesOnly", &PlaySettings::sendChangesOnly},
    {"RecordInRealTime", &PlaySettings::recordInRealTime},
    {"OscOutput", &PlaySettings::oscOutput},
    {"OscHost", &PlaySettings::oscHost},
    {"OscPort", &PlaySettings::oscPort},
    {"OscFormat", &PlaySettings::oscFormat},
};

// The value of one line as written: booleans as 0 or 1, the format as its
// number.
void WriteValue(std::ostream& text, const PlaySettings& settings, const PlayLine& line) {
    std::visit(
        [&](auto field) {
            using Value = std::remove_cvref_t<decltype(settings.*field)>;
            if constexpr (std::is_same_v<Value, bool>) {
                // Written as one digit, so the bool reader, which takes exactly one character
                // after the colon, reads it back.
                text << (settings.*field ? 1 : 0);
            } else if constexpr (std::is_same_v<Value, OscFormat>) {
                text << static_cast<int>(settings.*field);
            } else {
                text << settings.*field;
            }
        },
        line.field);
}

// Reads one line into its field; a bad value gives the field's default.
void ReadValue(PlaySettings& settings, const PlayLine& entry, const std::string& line) {
    // Built once; its members are each field's fallback value.
    static const PlaySettings defaults;
    std::visit(
        [&](auto field) {
            using Value = std::remove_cvref_t<decltype(settings.*field)>;
            if constexpr (std::is_same_v<Value, bool>) {
                settings.*field = ReadBoolValue(entry.key, line, defaults.*field);
            } else if constexpr (std::is_same_v<Value, std::string>) {
                settings.*field = ReadStringValue(entry.key, line, defaults.*field);
            } else if constexpr (std::is_same_v<Value, OscFormat>) {
                // -1 lies outside the enum's range, so an unreadable value and an unknown number
                // both end as the default: "OscFormat:7" gives 7 > 2, so Plain.
                const int number = ReadIntValue(entry.key, line, -1);
                const bool known = number >= static_cast<int>(OscFormat::Plain) &&
                                   number <= static_cast<int>(OscFormat::TuioWithBlobs);
                settings.*field = known ? static_cast<OscFormat>(number) : defaults.*field;
            } else {
                settings.*field = ReadIntValue(entry.key, line, defaults.*field);
            }
        },
        entry.field);
}

std::string FormatPlaySettings(const PlaySettings& settings) {
    std::ostringstream text;
    // The classic locale keeps numbers free of digit grouping, so a port of 9000 is written as
    // "9000", which the int reader takes whole.
    text.imbue(std::locale::classic());
    for (const PlayLine& line : playLines) {
        text << line.key << ':';
        WriteValue(text, settings, line);
        text << '\n';
    }
    return text.str();
}

}  // namespace

PlaySettings LoadPlaySettingsFile(const std::string& directory) {
    PlaySettings settings;
    const std::optional<std::string> text = ReadSmallRegularFile(directory + playSettingsFileName);
    // A missing or unreadable file keeps every default, including port 9000.
    if (!text) return settings;
    for (const std::string& line : KeyValueLines(*text)) {
        for (const PlayLine& entry : playLines) {
            if (!HasKey(line, entry.key)) continue;
            ReadValue(settings, entry, line);
            // One line fills at most one field; a later line with the same key overwrites an
            // earlier one.
            break;
        }
    }
    // The only int is the port, and a port outside 1..65535 cannot be sent to.
    if (!IsValidPort(settings.oscPort)) settings.oscPort = DefaultOscPort(settings.oscFormat);
    return settings;
}

bool SavePlaySettingsFile(const PlaySettings& settings, const std::string& directory) {
    const std::string path = directory + playSettingsFileName;
    // Example: all defaults with no file yet returns true without writing; once the file exists,
    // saving the defaults rewrites it.
    if (settings == PlaySettings{} && !FileExists(path)) return true;
    return ReplaceFileContents(path, FormatPlaySettings(settings));
}

}  // namespace orvex
