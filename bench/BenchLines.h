#pragma once

// Figures that are no timings (latency percentiles, memory, CPU share),
// printed as "name: value" lines after the benchmark table.

#include <string>
#include <utility>
#include <vector>

namespace orvex::bench {

inline std::vector<std::pair<std::string, double>>& ResultLines() {
    static std::vector<std::pair<std::string, double>> lines;
    return lines;
}

inline void AddResultLine(std::string name, double value) {
    ResultLines().emplace_back(std::move(name), value);
}

}  // namespace orvex::bench
