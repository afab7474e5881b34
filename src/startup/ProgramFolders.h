#pragma once

#include <functional>
#include <string>

#include "base/Paths.h"

namespace orvex {

// Where the program keeps its files; every directory ends with a separator.
struct ProgramFolders {
    // orvex.cfg and orvex-play.cfg.
    std::string settings;
    // presets/ and result.csv.
    std::string data;
    // Where recordings go unless the settings name a folder.
    std::string recordings;
    bool operator==(const ProgramFolders&) const = default;
};

// Run from a folder it may write to (the build folder, a copy in a scratch
// folder), the program keeps everything beside itself. Installed (in
// PREFIX/bin beside PREFIX/share/applications/orvex.desktop) or where it may
// not write, it follows the XDG base directories of the user running it:
// $XDG_CONFIG_HOME/orvex (~/.config/orvex) for the settings,
// $XDG_DATA_HOME/orvex (~/.local/share/orvex) for the presets and the CSV
// log, $XDG_VIDEOS_DIR (or the home folder) for recordings. getEnv answers
// like std::getenv; the folders are not created here.
ProgramFolders ChooseProgramFolders(const std::string& programDirectory,
                                    const std::function<const char*(const char*)>& getEnv);
ProgramFolders ChooseProgramFolders(const std::string& programDirectory = ProgramDirectory());

}  // namespace orvex
