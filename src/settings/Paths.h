#pragma once

#include <string>

namespace orvex {

// Directory of the running executable, with its trailing separator.
std::string ProgramDirectory();

// The file can be opened for reading.
bool FileExists(const std::string& path);

// The directory exists or was created. Never changes the working directory.
bool EnsureDirectory(const std::string& path);

}  // namespace orvex
