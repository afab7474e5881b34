/*
 * Writes tracked objects as rows of result.csv in one directory, each row stamped with a
 * millisecond tick from a replaceable source. Open truncates the file, WriteRow appends and
 * flushes one row, and Close ends it; all of these share one mutex, so rows written from several
 * threads never interleave. Sibling makes another log on the same directory and tick source.
 */
#include "tracking/CsvLog.h"

#include <time.h>

#include <algorithm>
#include <utility>

#include "settings/Paths.h"

namespace orvex {

std::uint32_t SystemTickCount() {
    // CLOCK_BOOTTIME keeps counting through suspend, as a tick count does.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    const std::uint64_t milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                       static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Keeping the low 32 bits makes the tick wrap to 0 after 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(milliseconds);
}

std::string FormatCsvRow(std::uint32_t tick, std::span<const TrackedObject> objects) {
    std::string row = std::to_string(tick);
    // At most three objects go in a row: tick 1200 with objects (10,20,5) and (30,40,7) gives
    // "1200,10,20,5,30,40,7".
    const std::size_t entries = std::min<std::size_t>(objects.size(), 3);
    for (std::size_t i = 0; i < entries; ++i) {
        const TrackedObject& object = objects[i];
        row += ',' + std::to_string(object.x) + ',' + std::to_string(object.y) + ',' +
               std::to_string(object.z);
    }
    return row;
}

CsvLog::CsvLog() : CsvLog(ProgramDirectory()) {}

CsvLog::CsvLog(std::string directory, TickSource tickSource)
    : directory(std::move(directory)), tickSource(std::move(tickSource)) {}

CsvLog::~CsvLog() { Close(); }

std::unique_ptr<CsvLog> CsvLog::Sibling() const {
    return std::make_unique<CsvLog>(directory, tickSource);
}

bool CsvLog::Open() {
    std::lock_guard lock(mutex);
    if (file.is_open()) {
        file.close();
    }
    // Resets error flags left by an earlier failed open or write, so good() in WriteRow judges
    // only this file.
    file.clear();
    file.open(directory + "result.csv", std::ios::out | std::ios::trunc);
    return file.is_open();
}

void CsvLog::Close() {
    std::lock_guard lock(mutex);
    if (file.is_open()) {
        file.close();
    }
}

bool CsvLog::IsOpen() const {
    std::lock_guard lock(mutex);
    return file.is_open();
}

bool CsvLog::WriteRow(std::span<const TrackedObject> objects) {
    // A list that starts with an empty region has no object to log.
    if (objects.empty() || objects.front().z == -1) {
        return false;
    }
    std::lock_guard lock(mutex);
    if (!file.is_open() || !file.good()) {
        return false;
    }
    file << FormatCsvRow(tickSource(), objects) << '\n';
    // Flushing each row puts it in the file at once rather than when the buffer fills or the file
    // closes.
    file.flush();
    return file.good();
}

std::string CsvLog::Path() const { return directory + "result.csv"; }

}  // namespace orvex
