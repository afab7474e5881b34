#include "outputs/OscObjects.h"

#include <algorithm>

namespace orvex {

namespace {

double Share(double value, double whole) {
    return whole > 0 ? std::clamp(value / whole, 0.0, 1.0) : 0.0;
}

// The area value (hundreds of pixels) over the Z range, clamped as MIDI's Z
// is; a range that is one value wide or upside down gives 0, as it gives
// MIDI the minimum.
double ZOverRange(double areaValue, const Ranges& ranges) {
    const double minimum = ranges[2 * AxisZ];
    const double maximum = ranges[2 * AxisZ + 1];
    if (maximum <= minimum) return 0;
    return std::clamp((areaValue - minimum) / (maximum - minimum), 0.0, 1.0);
}

}  // namespace

std::vector<OscObject> NormaliseObjects(const std::vector<TrackedObject>& results,
                                        const std::vector<ObjectMeasure>& measures, int width,
                                        int height, const Ranges& ranges) {
    std::vector<OscObject> objects;
    const std::size_t count = std::min(results.size(), measures.size());
    objects.reserve(count);
    const double pixels = static_cast<double>(width) * height;
    for (std::size_t i = 0; i < count; ++i) {
        const ObjectMeasure& measure = measures[i];
        OscObject object;
        object.region = results[i].region;
        // MIDI maps the picture's width onto XMin..XMax + 1, so the share of
        // the range is the share of the picture, whatever the range.
        object.x = Share(measure.centreX, width);
        object.y = Share(measure.centreY, height);
        object.width = Share(measure.boxWidth, width);
        object.height = Share(measure.boxHeight, height);
        if (measure.zIsBlackShare) {
            // MIDI's Z runs from ZMin at 0 % to exactly ZMax at 100 %.
            object.z = std::clamp(measure.zValue / 100.0, 0.0, 1.0);
            object.area = object.width * object.height;
        } else {
            object.z = ZOverRange(measure.zValue, ranges);
            object.area = Share(measure.zValue * 100.0, pixels);
        }
        objects.push_back(object);
    }
    return objects;
}

}  // namespace orvex
