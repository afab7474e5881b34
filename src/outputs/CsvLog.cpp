#include "outputs/CsvLog.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "base/Log.h"
#include "base/RegularFile.h"

namespace orvex {

std::uint32_t SystemTickCount() {
    // CLOCK_BOOTTIME keeps counting through suspend, as a tick count does.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    const std::uint64_t milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                       static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

std::string FormatCsvRow(std::uint32_t tick, std::span<const TrackedObject> objects) {
    std::string row = std::to_string(tick);
    const std::size_t entries = std::min<std::size_t>(objects.size(), 3);
    for (std::size_t i = 0; i < entries; ++i) {
        const TrackedObject& object = objects[i];
        row += ',' + std::to_string(object.x) + ',' + std::to_string(object.y) + ',' +
               std::to_string(object.z);
    }
    return row;
}

CsvLog::CsvLog(std::string directory, TickSource tickSource)
    : directory(std::move(directory)), tickSource(std::move(tickSource)) {}

CsvLog::~CsvLog() { Close(); }

std::unique_ptr<CsvLog> CsvLog::Sibling() const {
    return std::make_unique<CsvLog>(directory, tickSource);
}

bool CsvLog::Open() {
    FileDescriptor newFile(OpenRegularFileForWriting(Path(), false));
    std::lock_guard lock(mutex);
    // The old descriptor goes first: it may name the same file, and a row
    // written through it after the truncation would land in the new log.
    file.Reset();
    failed = false;
    if (!newFile || ::ftruncate(newFile.Get(), 0) != 0) {
        LogLine("no CSV log: cannot write " + Path());
        return false;
    }
    file = std::move(newFile);
    return true;
}

void CsvLog::Close() {
    std::lock_guard lock(mutex);
    file.Reset();
}

bool CsvLog::IsOpen() const {
    std::lock_guard lock(mutex);
    return static_cast<bool>(file);
}

bool CsvLog::WriteRow(std::span<const TrackedObject> objects) {
    // A list that starts with an empty region has no object to log.
    if (objects.empty() || objects.front().z == -1) {
        return false;
    }
    std::lock_guard lock(mutex);
    if (!file || failed) {
        return false;
    }
    // One write per row: every row reaches the file at once.
    const std::string row = FormatCsvRow(tickSource(), objects) + '\n';
    std::size_t written = 0;
    while (written < row.size()) {
        const ssize_t count = ::write(file.Get(), row.data() + written, row.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            // A full disk: no half rows follow.
            failed = true;
            LogLine("CSV log " + Path() + " stopped: a row could not be written");
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool CsvLog::TakeWriteFailure() {
    std::lock_guard lock(mutex);
    if (!failed || failureTaken) return false;
    failureTaken = true;
    return true;
}

std::string CsvLog::Path() const { return directory + "result.csv"; }

}  // namespace orvex
