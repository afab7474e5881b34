#pragma once

#include <string>

namespace orvex {

// What the OSC output sends: Orvex's own messages per region, or TUIO 1.1
// (2D cursors, and 2D blobs beside them).
enum class OscFormat { Plain = 0, Tuio = 1, TuioWithBlobs = 2 };
inline constexpr int defaultPlainOscPort = 9000;
inline constexpr int defaultTuioOscPort = 3333;
// The port a format is sent to unless the user chose another.
inline constexpr int DefaultOscPort(OscFormat format) {
    return format == OscFormat::Plain ? defaultPlainOscPort : defaultTuioOscPort;
}
inline constexpr bool IsValidPort(int port) { return port >= 1 && port <= 65535; }

// The switches of the Play menu: additions around the classic program, each
// off by default so that with all of them off every byte sent and every file
// written is what the classic program gives. They are kept in a file of
// their own beside orvex.cfg, so that orvex.cfg keeps its twelve lines.
struct PlaySettings {
    // A Control Change goes out only when its value changed on the open port.
    bool sendChangesOnly = false;
    // A recording's frame rate is measured when it stops, so it plays back
    // at the speed it was performed.
    bool recordInRealTime = false;
    // OSC output beside MIDI: the values before they are rounded to MIDI's
    // steps, sent over UDP to oscHost:oscPort.
    bool oscOutput = false;
    std::string oscHost = "127.0.0.1";
    int oscPort = defaultPlainOscPort;
    OscFormat oscFormat = OscFormat::Plain;
    bool operator==(const PlaySettings&) const = default;
};

inline constexpr const char* playSettingsFileName = "orvex-play.cfg";

// Reads directory + "orvex-play.cfg"; a missing or unreadable file, or a bad
// value, reads as the defaults.
PlaySettings LoadPlaySettingsFile(const std::string& directory);

// Writes directory + "orvex-play.cfg" whole or not at all. Nothing is written
// while every setting has its default and no such file exists yet, so a run
// that never used the Play menu leaves the folder as it was. False when the
// file could not be written.
bool SavePlaySettingsFile(const PlaySettings& settings, const std::string& directory);

}  // namespace orvex
