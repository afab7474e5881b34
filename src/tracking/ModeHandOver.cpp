#include "tracking/ModeHandOver.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr int lastRegion = static_cast<int>(std::tuple_size_v<LastZ>) - 1;

bool HasSlot(int region) { return region >= 1 && region <= lastRegion; }

}  // namespace

LastZ FreshLastZ() {
    LastZ lastZ;
    lastZ.fill(-1);
    return lastZ;
}

void HandOverToMode(std::vector<TrackedObject>& results, int regionCount, bool outputMidi,
                    LastZ& lastZ, const ProcessCall& process) {
    if (!outputMidi) {
        // The mode is told that every region with a detected object holds
        // nothing, which silences it while output is off.
        for (const TrackedObject& object : results) process(object.region, 0, 0, -1);
        return;
    }

    const int regions = std::min(regionCount, lastRegion);
    std::array<bool, std::tuple_size_v<LastZ>> occupied{};
    for (const TrackedObject& object : results) {
        if (HasSlot(object.region)) occupied[static_cast<std::size_t>(object.region)] = true;
    }
    for (int region = 1; region <= regions; ++region) {
        if (!occupied[static_cast<std::size_t>(region)]) results.push_back({region, 0, 0, -1});
    }

    // A region that empties is reported once; one that stays empty (or has
    // been empty from the start) is not reported again.
    for (const TrackedObject& entry : results) {
        if (!HasSlot(entry.region)) {
            process(entry.region, entry.x, entry.y, entry.z);
            continue;
        }
        int& last = lastZ[static_cast<std::size_t>(entry.region)];
        if (!(entry.z == -1 && last == -1)) process(entry.region, entry.x, entry.y, entry.z);
        last = entry.z;
    }
}

AxisValues AxisPanelValues(const std::vector<TrackedObject>& results, int objectCount,
                           int acceptedCount) {
    if (objectCount == 1) {
        if (results.empty()) return {0, 0, -1};
        return {results.front().x, results.front().y, results.front().z};
    }
    return {0, 0, acceptedCount > 0 ? acceptedCount : -1};
}

}  // namespace orvex
