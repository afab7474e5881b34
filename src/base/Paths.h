#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvex {

// Directory of the running executable, with its trailing separator.
std::string ProgramDirectory();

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

// A regular file (or a link to one) that can be opened for reading. Never
// blocks: a FIFO, device, socket or directory at the path does not count.
bool FileExists(const std::string& path);

// The directory exists or was created. Never changes the working directory.
bool EnsureDirectory(const std::string& path);

// Replaces the file at path with text whole or not at all: text goes to a
// temporary file in the same directory, reaches the disk, and is renamed
// over path. On any failure the previous file stays as it was, no temporary
// is left behind, and the result is false.
// A symbolic link at path stays: the file it points to is the one replaced.
// The replaced file keeps its permission bits. Only a regular file (or
// nothing) at the end of the links is replaced; anything else fails.
bool ReplaceFileContents(const std::string& path, const std::string& text);

}  // namespace orvex
