#include "base/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/RegularFile.h"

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

// The file a save really replaces: a symbolic link (dotfiles kept elsewhere)
// stays a link, and the file it points to gets the new content. A link that
// points nowhere names the file to create. Loops give up like the kernel does.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target.string()
                                    : (std::filesystem::path(path).parent_path() / target).string();
    }
    return path;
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
    // Never blocks: a FIFO or a device at the path is no file here.
    const int descriptor = OpenRegularFileForReading(path);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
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

bool ReplaceFileContents(const std::string& givenPath, const std::string& text) {
    const std::string path = FollowLinks(givenPath);
    // Only a plain file is replaced, and it keeps its permission bits; a
    // new file gets the usual 0666 less the umask.
    struct stat previous {};
    const bool replacing = ::stat(path.c_str(), &previous) == 0;
    if (replacing && !S_ISREG(previous.st_mode)) return false;
    if (!replacing && errno != ENOENT) return false;

    const std::string temporary = TemporaryPathBeside(path);
    // Left over from an earlier run with this pid; removing it first also
    // means the open below never writes through a stale link.
    ::unlink(temporary.c_str());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return false;
    }
    const bool written = (!replacing || ::fchmod(descriptor, previous.st_mode & 07777) == 0) &&
                         WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace orvex
