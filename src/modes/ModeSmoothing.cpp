// A mode's smoothing settings and their lines in its presets: after the mode's
// section, one line per value that differs from its default, so that a
// preset that smooths nothing keeps its classic bytes, and a reader that
// does not know the lines skips them.

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

#include "base/KeyValue.h"
#include "modes/Mode.h"

namespace orvex {

namespace {

constexpr const char* smoothingKey = "Smoothing";
constexpr const char* hysteresisKey = "NoteRangeHysteresis";
constexpr const char* marginKey = "QuadrantMargin";
constexpr std::array<const char*, 3> minCutoffKeys{"SmoothingXMinCutoff", "SmoothingYMinCutoff",
                                                   "SmoothingZMinCutoff"};
constexpr std::array<const char*, 3> betaKeys{"SmoothingXBeta", "SmoothingYBeta", "SmoothingZBeta"};

// The shortest text that reads back as the same double.
std::string DoubleText(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? std::string(text.data(), end) : std::string("0");
}

// The value of key + ":" at the start of line; fallback when it is no finite
// number.
double ReadDoubleValue(const std::string& key, const std::string& line, double fallback) {
    const char* begin = line.data() + key.size() + 1;
    const char* end = line.data() + line.size();
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return fallback;
    return value;
}

}  // namespace

void Mode::SetSmoothing(const SmoothingSettings& settings) {
    const SmoothingSettings clamped = Clamped(settings);
    if (clamped == smoothing.Get()) return;
    smoothing.Set(clamped);
    MarkEdited();
}

void Mode::WriteSmoothingLines(std::ostream& out) const {
    const SmoothingSettings settings = smoothing.Get();
    const SmoothingSettings defaults;
    if (settings.smoothing != defaults.smoothing) {
        out << smoothingKey << ':' << (settings.smoothing ? '1' : '0') << '\n';
    }
    for (std::size_t axis = 0; axis < settings.axes.size(); ++axis) {
        if (settings.axes[axis].minCutoff != defaults.axes[axis].minCutoff) {
            out << minCutoffKeys[axis] << ':' << DoubleText(settings.axes[axis].minCutoff) << '\n';
        }
        if (settings.axes[axis].beta != defaults.axes[axis].beta) {
            out << betaKeys[axis] << ':' << DoubleText(settings.axes[axis].beta) << '\n';
        }
    }
    if (settings.noteHysteresis != defaults.noteHysteresis) {
        out << hysteresisKey << ':' << settings.noteHysteresis << '\n';
    }
    if (settings.quadrantMargin != defaults.quadrantMargin) {
        out << marginKey << ':' << settings.quadrantMargin << '\n';
    }
}

bool Mode::ReadSmoothingLine(const std::string& line, SmoothingSettings& settings) const {
    const SmoothingSettings defaults;
    if (HasKey(line, smoothingKey)) {
        settings.smoothing = ReadBoolValue(smoothingKey, line, defaults.smoothing);
        return true;
    }
    for (std::size_t axis = 0; axis < settings.axes.size(); ++axis) {
        if (HasKey(line, minCutoffKeys[axis])) {
            settings.axes[axis].minCutoff =
                ReadDoubleValue(minCutoffKeys[axis], line, defaults.axes[axis].minCutoff);
            return true;
        }
        if (HasKey(line, betaKeys[axis])) {
            settings.axes[axis].beta =
                ReadDoubleValue(betaKeys[axis], line, defaults.axes[axis].beta);
            return true;
        }
    }
    if (HasKey(line, hysteresisKey)) {
        settings.noteHysteresis = ReadIntValue(hysteresisKey, line, defaults.noteHysteresis);
        return true;
    }
    if (HasKey(line, marginKey)) {
        settings.quadrantMargin = ReadIntValue(marginKey, line, defaults.quadrantMargin);
        return true;
    }
    return false;
}

}  // namespace orvex
