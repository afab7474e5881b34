#pragma once

#include <optional>
#include <string>

namespace orvex {

// Directory of the running executable, with its trailing separator.
std::string ProgramDirectory();

// The file can be opened for reading.
bool FileExists(const std::string& path);

// The directory exists or was created. Never changes the working directory.
bool EnsureDirectory(const std::string& path);

// The whole file, or nothing when it cannot be opened or a read fails part
// way. The settings file and the presets are read through here only.
std::optional<std::string> ReadFileText(const std::string& path);

// Replaces the file at path with text whole or not at all: text goes to a
// temporary file in the same directory, reaches the disk, and is renamed
// over path. On any failure the previous file stays as it was, no temporary
// is left behind, and the result is false.
bool ReplaceFileContents(const std::string& path, const std::string& text);

}  // namespace orvex
