#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvex::test {

// A text file's lines, without their line ends; none when it cannot be read.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace orvex::test
