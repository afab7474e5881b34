#include "startup/ProgramFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace orvex {

namespace {

std::string WithSeparator(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// An XDG variable counts only when it holds an absolute path.
std::string XdgDirectory(const std::function<const char*(const char*)>& getEnv,
                         const char* variable, const std::string& home, const char* fallback) {
    const char* value = getEnv(variable);
    if (value != nullptr && value[0] == '/') return WithSeparator(value);
    return home.empty() ? std::string() : home + fallback;
}

// PREFIX/bin/ of a prefix that holds the program's menu entry, as
// cmake --install and the package leave it.
bool IsInstalledProgramDirectory(const std::string& programDirectory) {
    const std::filesystem::path directory = std::filesystem::path(programDirectory).parent_path();
    if (directory.filename() != "bin") return false;
    std::error_code error;
    return std::filesystem::exists(
        directory.parent_path() / "share" / "applications" / "orvex.desktop", error);
}

}  // namespace

ProgramFolders ChooseProgramFolders(const std::string& programDirectory,
                                    const std::function<const char*(const char*)>& getEnv) {
    // The program's own folder wins whenever it can be written: that is where
    // a copy run from its build or a scratch folder has always kept its files.
    // An installed copy never writes beside itself, not even when root runs it.
    if (!programDirectory.empty() && ::access(programDirectory.c_str(), W_OK) == 0 &&
        !IsInstalledProgramDirectory(programDirectory)) {
        return {programDirectory, programDirectory, programDirectory};
    }
    const char* homeValue = getEnv("HOME");
    const std::string home =
        homeValue != nullptr && homeValue[0] == '/' ? WithSeparator(homeValue) : std::string();
    ProgramFolders folders;
    folders.settings = XdgDirectory(getEnv, "XDG_CONFIG_HOME", home, ".config/") + "orvex/";
    folders.data = XdgDirectory(getEnv, "XDG_DATA_HOME", home, ".local/share/") + "orvex/";
    folders.recordings = XdgDirectory(getEnv, "XDG_VIDEOS_DIR", home, "");
    if (folders.recordings.empty()) folders.recordings = folders.data;
    return folders;
}

ProgramFolders ChooseProgramFolders(const std::string& programDirectory) {
    return ChooseProgramFolders(programDirectory,
                                [](const char* name) { return std::getenv(name); });
}

}  // namespace orvex
