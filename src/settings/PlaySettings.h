#pragma once

#include <string>

namespace orvex {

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
    bool operator==(const PlaySettings&) const = default;
};

// Reads directory + "orvex-play.cfg"; a missing or unreadable file, or a bad
// value, reads as the defaults.
PlaySettings LoadPlaySettingsFile(const std::string& directory);

// Writes directory + "orvex-play.cfg" whole or not at all. Nothing is written
// while every setting has its default and no such file exists yet, so a run
// that never used the Play menu leaves the folder as it was.
bool SavePlaySettingsFile(const PlaySettings& settings, const std::string& directory);

}  // namespace orvex
