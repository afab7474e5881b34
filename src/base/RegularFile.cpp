#include "base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orvex {

namespace {

// O_NONBLOCK makes open() return at once on a FIFO without a writer (or,
// for writing, fail at once without a reader); fstat then tells what it is.
// Once the descriptor is known to be a plain file the flag goes again, so
// that reads and writes behave as usual.
int OpenRegular(const std::string& path, int flags) {
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return -1;
    struct stat status {};
    const int statusFlags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || statusFlags < 0 ||
        ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

int OpenRegularFileForReading(const std::string& path) { return OpenRegular(path, O_RDONLY); }

int OpenRegularFileForWriting(const std::string& path, bool truncate) {
    // Never O_TRUNC in the open itself: it would act before the check.
    const int descriptor = OpenRegular(path, O_WRONLY | O_CREAT);
    if (descriptor >= 0 && truncate && ::ftruncate(descriptor, 0) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

int OpenRegularFileForUpdate(const std::string& path) { return OpenRegular(path, O_RDWR); }

std::optional<std::string> ReadSmallRegularFile(const std::string& path, std::size_t limit) {
    const int descriptor = OpenRegularFileForReading(path);
    if (descriptor < 0) return std::nullopt;
    std::string content;
    bool failed = false;
    char buffer[16384];
    // The size is not trusted (the file may grow while it is read): reading
    // stops one byte past the limit.
    while (content.size() <= limit) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            failed = true;
            break;
        }
        if (count == 0) break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    if (failed || content.size() > limit) return std::nullopt;
    return content;
}

}  // namespace orvex
