#pragma once

#include <array>

namespace orvex {

// XMin, XMax, YMin, YMax, ZMin, ZMax: the output interval of each axis.
struct Ranges {
    std::array<int, 6> values{0, 127, 0, 127, 0, 127};

    int& operator[](int i) { return values[static_cast<std::size_t>(i)]; }
    int operator[](int i) const { return values[static_cast<std::size_t>(i)]; }
    bool operator==(const Ranges&) const = default;
};

enum Axis { AxisX = 0, AxisY = 1, AxisZ = 2 };

}  // namespace orvex
