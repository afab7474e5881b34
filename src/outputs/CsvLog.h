#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "base/FileDescriptor.h"
#include "image/TrackedObject.h"

namespace orvex {

// Milliseconds since the system started, wrapped to 32 bits like a tick count.
std::uint32_t SystemTickCount();

// One row without its line break: the tick, then X, Y and Z of at most the
// first three entries, e.g. "980,64,30,12".
std::string FormatCsvRow(std::uint32_t tick, std::span<const TrackedObject> objects);

// The per-frame log "result.csv". The worker writes rows; each call is whole
// on its own. Output CSV opens a new log (Sibling) and swaps it in between two
// frames, so that no row of a frame begun before lands in the new file. The
// file is opened outside that swap and only when it is a regular file: a FIFO
// named result.csv must never hold up a frame.
class CsvLog {
public:
    using TickSource = std::function<std::uint32_t()>;

    // directory ends with a separator.
    explicit CsvLog(std::string directory, TickSource tickSource = SystemTickCount);
    ~CsvLog();
    CsvLog(const CsvLog&) = delete;
    CsvLog& operator=(const CsvLog&) = delete;

    // A closed log of the same file and clock.
    std::unique_ptr<CsvLog> Sibling() const;

    // Starts a new, empty file (closing the current one); false when
    // result.csv cannot be opened or is no regular file, and then no rows are
    // written. The file is opened before the log is touched and never waits.
    bool Open();
    void Close();
    bool IsOpen() const;

    // Writes one row and flushes it, but only when the list is not empty, its
    // first entry is an object (z != -1) and the file is open without error.
    // Returns whether a row was written.
    bool WriteRow(std::span<const TrackedObject> objects);

    // True once after a write failed (a full disk, a file size limit): the
    // log then takes no more rows, and the rows before stay in the file.
    bool TakeWriteFailure();

    std::string Path() const;

private:
    const std::string directory;
    const TickSource tickSource;
    mutable std::mutex mutex;
    FileDescriptor file;
    // Set by a failed write; the open file then takes no more rows.
    bool failed = false;
    bool failureTaken = false;
};

}  // namespace orvex
