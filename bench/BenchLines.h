#pragma once

// Figures that are no timings (latency percentiles, memory, CPU share),
// printed as "name: value" lines after the benchmark table; a value is a
// number or, for what is no figure (the kernels in use), a word.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace orvex::bench {

inline std::vector<std::pair<std::string, std::string>>& ResultLines() {
    static std::vector<std::pair<std::string, std::string>> lines;
    return lines;
}

inline void AddResultLine(std::string name, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    ResultLines().emplace_back(std::move(name), text);
}

inline void AddResultText(std::string name, std::string text) {
    ResultLines().emplace_back(std::move(name), std::move(text));
}

}  // namespace orvex::bench
