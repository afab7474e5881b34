#include "settings/Paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace orvex {

std::string ProgramDirectory() {
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        return {};
    }
    const std::size_t lastSeparator = program.find_last_of('/');
    if (lastSeparator == std::string::npos) {
        return {};
    }
    return program.substr(0, lastSeparator + 1);
}

bool FileExists(const std::string& path) {
    std::ifstream file(path);
    return file.is_open();
}

bool EnsureDirectory(const std::string& path) {
    // Only looks and creates: the working directory is shared with the worker
    // thread, so it is never changed here.
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

}  // namespace orvex
