#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace orvex {

// The program's own files (orvex.cfg, presets, result.csv, videos) are only
// ever plain files. Whatever else may stand at such a path - a FIFO, a device,
// a socket, a directory - would block an open() or a read for good, or feed
// the reader without end, so these openings never wait and refuse all of it.
// Symbolic links are followed: a link to a plain file is a plain file.

// The most a settings file or a preset may hold; anything longer is no file
// of this program.
constexpr std::size_t smallFileLimit = 1024 * 1024;

// A descriptor open for reading (blocking from here on), or -1 when path
// cannot be opened or is not a regular file. The caller closes it.
int OpenRegularFileForReading(const std::string& path);

// A descriptor open for writing on the regular file at path, created with
// mode 0666 (less the umask) when absent, or -1 when it cannot be opened or
// something other than a regular file stands there. With truncate the file
// is emptied once it is known to be a regular file. The caller closes it.
int OpenRegularFileForWriting(const std::string& path, bool truncate);

// A descriptor open for reading and writing on the regular file already at
// path, to change it in place, or -1 when there is none (nothing is created)
// or it cannot be opened. The caller closes it.
int OpenRegularFileForUpdate(const std::string& path);

// The whole content of the regular file at path, or nothing when it cannot
// be opened, is not a regular file, fails to read or is longer than limit.
std::optional<std::string> ReadSmallRegularFile(const std::string& path,
                                                std::size_t limit = smallFileLimit);

}  // namespace orvex
