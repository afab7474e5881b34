#pragma once

#include <string>

namespace orvex {

// Directory of the running executable, with its trailing separator.
std::string ProgramDirectory();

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
