#include "settings/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace orvex {

namespace {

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

// A name no other process and no other save of this one uses at the same
// time. It does not grow with the file's name, so any name that fits as the
// file fits here too, and it never ends in the extension of a listed file.
std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::size_t lastSeparator = path.find_last_of('/');
    const std::string directory =
        lastSeparator == std::string::npos ? std::string() : path.substr(0, lastSeparator + 1);
    return directory + ".orvex-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
}

}  // namespace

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

std::optional<std::string> ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    // read() turns an error of the file (a directory in its place, a failing
    // device) into badbit instead of an exception.
    std::string text;
    char buffer[4096];
    do {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    } while (in);
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

bool ReplaceFileContents(const std::string& path, const std::string& text) {
    const std::string temporary = TemporaryPathBeside(path);
    // Left over from an earlier run with this pid; removing it first also
    // means the open below never writes through a stale link.
    ::unlink(temporary.c_str());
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

}  // namespace orvex
